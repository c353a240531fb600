// What the browser page test expects, worked out by the same code as the X
// tests: writes the masks the test picks on the page into a directory and
// prints, as JSON, the pixels to look at and the threshold lines for keys.
//
// Usage: page_expectations MASK_DIRECTORY THRESHOLD_KEYS
#include "mask_files.h"
#include "scene_projection.h"
#include "threshold_model.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One pixel to look at: near the colour within tolerance, or (unlike) not.
struct PixelCheck {
    WindowPixel at;
    Rgb colour;
    int tolerance;
    bool unlike = false;
};

std::string json(const PixelCheck& c)
{
    return "{\"column\": " + std::to_string(c.at.column) + ", \"row\": " + std::to_string(c.at.row) + ", \"rgb\": [" +
           std::to_string(c.colour.red) + ", " + std::to_string(c.colour.green) + ", " + std::to_string(c.colour.blue) +
           "], \"tolerance\": " + std::to_string(c.tolerance) + ", \"unlike\": " + (c.unlike ? "true" : "false") + "}";
}

std::string json(const std::vector<PixelCheck>& checks)
{
    std::string text = "[";
    for (const PixelCheck& c : checks) {
        text += (text.size() > 1 ? ",\n    " : "\n    ") + json(c);
    }
    return text + "]";
}

bool inside(const SceneView& view, WindowPixel p)
{
    return p.column >= 0 && p.column < view.width - 1 && p.row > 0 && p.row < view.height;
}

// A fully opaque mask: the rim colours a little inside the rim, the white
// centre, and the background just beyond the rim.
std::vector<PixelCheck> wholeDisc()
{
    const SceneView view;
    std::vector<PixelCheck> checks{{projectDiscPoint(view, 0, 0), {255, 255, 255}, 3}};
    for (const RimSample& s : rimSamples) {
        checks.push_back({discPixel(view, s.degrees, rimSampleFraction), expectedColour(s.rim, rimSampleFraction), 10});
        const WindowPixel beyond = discPixel(view, s.degrees, 1.06);
        if (inside(view, beyond)) {
            checks.push_back({beyond, clearColour, 1});
        }
    }
    return checks;
}

// Where the disc's edge crosses the vertical through the centre, near and far
// side: just inside shows the disc, just outside the background.
std::vector<PixelCheck> edges(double zoom)
{
    SceneView view;
    view.zoom = zoom;
    std::vector<PixelCheck> checks;
    for (double y : {-1.0, 1.0}) {
        checks.push_back({projectDiscPoint(view, 0, 0.97 * y), clearColour, 8, true});
        checks.push_back({projectDiscPoint(view, 0, 1.03 * y), clearColour, 1});
    }
    return checks;
}

// The half mask at threshold 0.5: its zero rows cut away the far half.
std::vector<PixelCheck> halfCut()
{
    const SceneView view;
    return {
        {projectDiscPoint(view, 0, 0.5), expectedColour({64, 191, 0}, 0.5), 10},
        {projectDiscPoint(view, 0, -0.5), clearColour, 1},
        {projectDiscPoint(view, 0.6, -0.3), clearColour, 1},
    };
}

void write(const std::string& path, const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " MASK_DIRECTORY THRESHOLD_KEYS\n";
        return 2;
    }
    const std::string directory = argv[1];
    write(directory + "/opaque.pgm", uniformMask(8, 8, 255));
    write(directory + "/half.pgm", halfMask(64, 64));
    // A colour magic and a pixel section 8 bytes short: two format errors.
    write(directory + "/short_colour.ppm", "P6\n4 4\n255\n" + std::string(8, '\x80'));

    ThresholdModel model;
    std::string lines;
    for (const char key : std::string(argv[2])) {
        lines += (lines.empty() ? "\"" : ", \"") + model.press(key) + "\"";
    }
    std::cout << "{\n  \"clear\": [" << clearColour.red << ", " << clearColour.green << ", " << clearColour.blue
              << "],\n"
              << "  \"wholeDisc\": " << json(wholeDisc()) << ",\n"
              << "  \"halfCut\": " << json(halfCut()) << ",\n"
              << "  \"edgesAtStart\": " << json(edges(1.5)) << ",\n"
              << "  \"edgesZoomedIn\": " << json(edges(1.5 * 1.1)) << ",\n"
              << "  \"edgesZoomedOut\": " << json(edges(1.5 * 1.1 * 0.9 * 0.9)) << ",\n"
              << "  \"thresholdLines\": [" << lines << "]\n}\n";
    return 0;
}
