// tools/make_mask.sh on an 8-megapixel JPEG against ImageMagick's plain resize
// of the same picture to a grey 256 x 256, both run as a user runs them.
#include "ratio_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string directory = "/tmp/alpha_test_demo_bench_make_mask";
const std::string photo = directory + "/photo.jpg";

// A photo-like 3264 x 2448 JPEG, made once and kept for later runs.
bool makePhoto()
{
    if (std::FILE* probe = std::fopen(photo.c_str(), "rb")) {
        std::fclose(probe);
        return true;
    }
    const std::string command = "mkdir -p " + directory + " && convert -size 3264x2448 -seed 1 plasma:fractal " +
                                "-quality 90 jpg:" + photo + ".part && mv " + photo + ".part " + photo;
    return std::system(command.c_str()) == 0;
}

void run(benchmark::State& state, const std::string& command)
{
    if (!makePhoto()) {
        state.SkipWithError("cannot make the photo with ImageMagick");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
}

void MakeMask(benchmark::State& state)
{
    run(state, "bash " MAKE_MASK_SCRIPT " " + photo + " " + directory + "/mask.ppm >/dev/null");
}

void PlainResize(benchmark::State& state)
{
    run(state, "convert " + photo + " -colorspace Gray -resize 256x256! pgm:" + directory + "/plain.ppm");
}

BENCHMARK(MakeMask)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainResize)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"MakeMask/iterations:10/real_time", "PlainResize/iterations:10/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
