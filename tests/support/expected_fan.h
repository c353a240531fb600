#pragma once

#include <vector>

// The 122 vertices of the fan as the program passes them: the white centre,
// then the rim at 0, 3, ..., 360 degrees.
struct ExpectedVertex {
    double colour[3], texture[2], position[3];
};

std::vector<ExpectedVertex> expectedFan();
