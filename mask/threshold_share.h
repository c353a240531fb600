#pragma once

#include "mask_advice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The program's threshold when it starts.
constexpr float startThreshold = 0.5f;

// Whether a texel of alpha grey passes the alpha test at threshold, as the
// GL decides it: grey / 255 in single precision, at least the threshold.
bool passesAlphaTest(int grey, float threshold);

// The darkest grey that passes at threshold; 256 where none does.
int firstPassingGrey(float threshold);

// The share of a mask's pixels that the alpha test lets through at a
// threshold, counted as the program's test decides.
class ThresholdShare {
public:
    ThresholdShare() = default;
    ThresholdShare(const std::uint8_t* pixels, std::size_t count) { add(pixels, count); }

    void add(const std::uint8_t* pixels, std::size_t count);
    void addGrey(int grey, std::uint64_t count);

    std::uint64_t passing(float threshold) const;
    std::uint64_t total() const { return total_; }
    int darkest() const { return darkest_; }
    int brightest() const { return brightest_; }

private:
    std::uint64_t greyCounts_[256] = {};
    std::uint64_t total_ = 0;
    int darkest_ = 255;
    int brightest_ = 0;
};

// count of total in per cent, in the form of the share rule in
// tools/make_mask.sh's opening comment: 0 for nothing, 100 for everything,
// tenths below 1 and above 99 (0.1 at least, 99.9 at most), whole numbers
// between, rounded half up. The same whatever the locale.
std::string percentText(std::uint64_t count, std::uint64_t total);

// "14 % of the mask passes at the start threshold 0.5."
std::string shareAtStartLine(const ThresholdShare& share);

// The warning when nothing or all of the disc is drawn at the start
// threshold; empty otherwise.
std::string startThresholdWarning(const ThresholdShare& share, const MaskMakers& makers);

// The lines check_mask prints for a mask with pixels: its grey range, the
// share at the start threshold 0.5 with a warning when that is nothing or
// everything, and a plot of the share at each tenth of the threshold.
std::vector<std::string> thresholdLines(const ThresholdShare& share, const MaskMakers& makers);
