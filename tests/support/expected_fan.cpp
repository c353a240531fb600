#include "expected_fan.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

} // namespace

std::vector<ExpectedVertex> expectedFan()
{
    std::vector<ExpectedVertex> fan{{{1, 1, 1}, {0.5, 0.5}, {0, 0, 0}}};
    for (int degrees = 0; degrees <= 360; degrees += 3) {
        const double hue = degrees / 120.0;
        const double f = hue - std::floor(hue);
        ExpectedVertex v{};
        if (degrees == 360) {
            v = {{1, 0, 0}, {}, {}};
        } else if (hue >= 2) {
            v = {{f, 0, 1 - f}, {}, {}};
        } else if (hue >= 1) {
            v = {{0, 1 - f, f}, {}, {}};
        } else {
            v = {{1 - f, f, 0}, {}, {}};
        }
        const double a = degrees * pi / 180;
        v.texture[0] = (std::cos(a) + 1) / 2;
        v.texture[1] = (std::sin(a) + 1) / 2;
        v.position[0] = std::cos(a);
        v.position[1] = std::sin(a);
        fan.push_back(v);
    }
    return fan;
}
