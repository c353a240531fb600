#pragma once

#include "mask_advice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The share of a mask's pixels that the alpha test lets through at a
// threshold, counted as the program's test decides: grey / 255 in single
// precision, compared with >=.
class ThresholdShare {
public:
    ThresholdShare(const std::uint8_t* pixels, std::size_t count);

    std::size_t passing(float threshold) const;
    std::size_t total() const { return total_; }
    int darkest() const { return darkest_; }
    int brightest() const { return brightest_; }

private:
    std::size_t greyCounts_[256] = {};
    std::size_t total_ = 0;
    int darkest_ = 255;
    int brightest_ = 0;
};

// count of total in per cent, in the form of the share rule in
// tools/make_mask.sh's opening comment, which make_mask.sh and the page
// follow as well.
std::string percentText(std::size_t count, std::size_t total);

// The lines check_mask prints for a mask with pixels: its grey range, the
// share at the start threshold 0.5 with a warning when that is nothing or
// everything, and a plot of the share at each tenth of the threshold.
std::vector<std::string> thresholdLines(const ThresholdShare& share, const MaskMakers& makers);
