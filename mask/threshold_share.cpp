/*
 * Counts a mask's pixels into 256 bins, one per grey value. From those bins it answers how many
 * pixels pass the alpha test at a threshold, using the same single-precision comparison as the
 * test. add and addGrey fill the bins and track the darkest and brightest grey that has any pixel.
 * passing sums the bins from the first passing grey up, and percentText and the line builders turn
 * those sums into check_mask's text.
 */
#include "threshold_share.h"

#include "translation.h"

#include <cmath>

namespace {

constexpr int plotWidth = 40;

// "0.3" for 3: a point, whatever the locale's decimal sign.
std::string tenthsText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

} // namespace

bool passesAlphaTest(int grey, float threshold) { return static_cast<float>(grey) / 255.0f >= threshold; }

int firstPassingGrey(float threshold)
{
    int grey = 0;
    // At 0.5, grey 127 gives 0.498 and fails while 128 gives 0.502 and passes, so the result is
    // 128; a threshold above 1 gives 256 and one of 0 or below gives 0.
    while (grey < 256 && !passesAlphaTest(grey, threshold)) {
        ++grey;
    }
    return grey;
}

void ThresholdShare::add(const std::uint8_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        ++greyCounts_[pixels[i]];
    }
    total_ += count;
    // Rescanning every bin keeps darkest and brightest right across several calls; with no pixel
    // at all they stay at 255 and 0.
    for (int grey = 0; grey < 256; ++grey) {
        if (greyCounts_[grey] != 0) {
            darkest_ = grey < darkest_ ? grey : darkest_;
            brightest_ = grey > brightest_ ? grey : brightest_;
        }
    }
}

void ThresholdShare::addGrey(int grey, std::uint64_t count)
{
    // A zero count returns early so that a grey with no pixels does not widen the
    // darkest-to-brightest range.
    if (count == 0) {
        return;
    }
    greyCounts_[grey] += count;
    total_ += count;
    darkest_ = grey < darkest_ ? grey : darkest_;
    brightest_ = grey > brightest_ ? grey : brightest_;
}

std::uint64_t ThresholdShare::passing(float threshold) const
{
    std::uint64_t count = 0;
    for (int grey = firstPassingGrey(threshold); grey < 256; ++grey) {
        count += greyCounts_[grey];
    }
    return count;
}

std::string percentText(std::uint64_t count, std::uint64_t total)
{
    // This is checked before dividing, so count 0 of total 0 gives "0"; only exact equality gives
    // "100".
    if (count == 0) {
        return "0";
    }
    if (count == total) {
        return "100";
    }
    const double percent = 100.0 * static_cast<double>(count) / static_cast<double>(total);
    if (percent < 1.0 || percent > 99.0) {
        auto tenths = static_cast<int>(std::floor(percent * 10.0 + 0.5));
        // The clamp keeps rounding from reaching 0 or 100: 1999 of 2000 is 99.95 %, or 1000
        // tenths, shown as 99.9; 1 of 2000 is 0.05 %, or 1 tenth, shown as 0.1.
        tenths = tenths < 1 ? 1 : tenths > 999 ? 999 : tenths;
        return tenthsText(tenths);
    }
    return std::to_string(static_cast<int>(std::floor(percent + 0.5)));
}

std::string shareAtStartLine(const ThresholdShare& share)
{
    return fill(_("%1 % of the mask passes at the start threshold 0.5."),
                {percentText(share.passing(startThreshold), share.total())});
}

std::string startThresholdWarning(const ThresholdShare& share, const MaskMakers& makers)
{
    const std::uint64_t atStart = share.passing(startThreshold);
    if (atStart == 0) {
        return fill(_("Warning: nothing will be drawn at the start threshold (no grey value reaches 128); "
                      "%1, which stretches the levels."),
                    {remakeAdvice(makers)});
    }
    if (atStart == share.total()) {
        return fill(_("Warning: all of the disc will be drawn at the start threshold (every grey value is "
                      "128 or more); press x to raise the threshold, or %1."),
                    {remakeAdvice(makers)});
    }
    return "";
}

std::vector<std::string> thresholdLines(const ThresholdShare& share, const MaskMakers& makers)
{
    std::vector<std::string> lines;
    lines.push_back(fill(_("Grey values from %1 to %2 (of 0 to 255)."),
                         {std::to_string(share.darkest()), std::to_string(share.brightest())}));
    lines.push_back(shareAtStartLine(share));
    const std::string warning = startThresholdWarning(share, makers);
    if (!warning.empty()) {
        lines.push_back(warning);
    }
    lines.push_back(_("Share that passes as the threshold moves (x raises it, y lowers it):"));
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const float threshold = static_cast<float>(tenth / 10.0);
        const std::uint64_t count = share.passing(threshold);
        // A full share fills all plotWidth characters: 14 of 100 pixels gives 5.6, rounded to 6
        // '#' and 34 spaces.
        const int bar =
            static_cast<int>(std::lround(plotWidth * static_cast<double>(count) / static_cast<double>(share.total())));
        lines.push_back("  " + tenthsText(tenth) + " |" + std::string(static_cast<std::size_t>(bar), '#') +
                        std::string(static_cast<std::size_t>(plotWidth - bar), ' ') + "| " +
                        percentText(count, share.total()) + " %");
    }
    return lines;
}
