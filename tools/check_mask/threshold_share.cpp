/*
 * Counts the mask's pixels by grey value once, then answers every threshold from those 256 counts
 * rather than from the pixels. passing applies the program's float test to those counts,
 * percentText rounds a share for print, and thresholdLines turns grey range, start share, warnings
 * and a plot of each tenth into check_mask's lines.
 */
#include "threshold_share.h"

#include "translation.h"

#include <cmath>
#include <cstdio>

namespace {

// With the float test, grey 128 (0.502) is the darkest value that passes 0.5 and 127 (0.498)
// fails, as the warnings say.
constexpr float startThreshold = 0.5f;
constexpr int plotWidth = 40;

} // namespace

ThresholdShare::ThresholdShare(const std::uint8_t* pixels, std::size_t count) : total_(count)
{
    for (std::size_t i = 0; i < count; ++i) {
        ++greyCounts_[pixels[i]];
    }
    // Walks the counts upward: darkest_ keeps the first grey that occurs and brightest_ the last;
    // with no pixels they stay 255 and 0.
    for (int grey = 0; grey < 256; ++grey) {
        if (greyCounts_[grey] != 0) {
            darkest_ = grey < darkest_ ? grey : darkest_;
            brightest_ = grey;
        }
    }
}

std::size_t ThresholdShare::passing(float threshold) const
{
    std::size_t count = 0;
    for (int grey = 0; grey < 256; ++grey) {
        if (static_cast<float>(grey) / 255.0f >= threshold) {
            count += greyCounts_[grey];
        }
    }
    return count;
}

std::string percentText(std::size_t count, std::size_t total)
{
    if (count == 0) {
        return "0";
    }
    if (count == total) {
        return "100";
    }
    const double percent = 100.0 * static_cast<double>(count) / static_cast<double>(total);
    char text[16];
    // Near the ends whole per cents would read 0 or 100, so one decimal is shown, kept within 0.1
    // to 99.9: 1 of 100000 prints 0.1, 3 of 1000 prints 0.3; in between, 505 of 1000 rounds to 51.
    if (percent < 1.0 || percent > 99.0) {
        double tenths = std::floor(percent * 10.0 + 0.5) / 10.0;
        tenths = tenths < 0.1 ? 0.1 : tenths > 99.9 ? 99.9 : tenths;
        std::snprintf(text, sizeof text, "%.1f", tenths);
    } else {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::floor(percent + 0.5)));
    }
    return text;
}

std::vector<std::string> thresholdLines(const ThresholdShare& share, const MaskMakers& makers)
{
    std::vector<std::string> lines;
    lines.push_back(fill(_("Grey values from %1 to %2 (of 0 to 255)."),
                         {std::to_string(share.darkest()), std::to_string(share.brightest())}));
    const std::size_t atStart = share.passing(startThreshold);
    lines.push_back(
        fill(_("%1 % of the mask passes at the start threshold 0.5."), {percentText(atStart, share.total())}));
    if (atStart == 0) {
        lines.push_back(fill(_("Warning: nothing will be drawn at the start threshold (no grey value reaches 128); "
                               "%1, which stretches the levels."),
                             {remakeAdvice(makers)}));
    } else if (atStart == share.total()) {
        lines.push_back(fill(_("Warning: all of the disc will be drawn at the start threshold (every grey value is "
                               "128 or more); press x to raise the threshold, or %1."),
                             {remakeAdvice(makers)}));
    }
    lines.push_back(_("Share that passes as the threshold moves (x raises it, y lowers it):"));
    // Expects at least one pixel, as check_mask builds a share only for positive sizes. Each bar
    // is the share of 40 columns, rounded: half passing gives 20 '#' and 20 spaces; threshold 0
    // passes every pixel, 1.0 only grey 255.
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const float threshold = static_cast<float>(tenth / 10.0);
        const std::size_t count = share.passing(threshold);
        const int bar =
            static_cast<int>(std::lround(plotWidth * static_cast<double>(count) / static_cast<double>(share.total())));
        char label[8];
        std::snprintf(label, sizeof label, "%.1f", tenth / 10.0);
        lines.push_back(std::string("  ") + label + " |" + std::string(static_cast<std::size_t>(bar), '#') +
                        std::string(static_cast<std::size_t>(plotWidth - bar), ' ') + "| " +
                        percentText(count, share.total()) + " %");
    }
    return lines;
}
