#include "mask_survey.h"

#include "mask_loading.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr std::size_t headLength = 4096;

// Counts the pixel section's grey values in blocks of a fixed size; the bytes
// the file does not hold count as the zeros the program's buffer has there.
class CountingSink : public MaskPixelSink {
public:
    explicit CountingSink(ThresholdShare& greys) : greys_(greys) {}

    bool prepare(std::int64_t) override { return true; }

    std::uint64_t take(MaskFileStream& in, std::uint64_t count) override
    {
        std::uint64_t got = 0;
        if (count == 0) {
            in.readBlock(block_.data(), 0);
        }
        while (got < count) {
            const std::size_t wanted =
                count - got < block_.size() ? static_cast<std::size_t>(count - got) : block_.size();
            const std::size_t came = in.readBlock(block_.data(), wanted);
            greys_.add(block_.data(), came);
            got += came;
            if (came < wanted) {
                break;
            }
        }
        greys_.addGrey(0, count - got);
        return got;
    }

private:
    ThresholdShare& greys_;
    // On the heap: the page's WebAssembly has a stack of 64 KiB in all.
    std::vector<std::uint8_t> block_ = std::vector<std::uint8_t>(65536);
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void noteFacts(MaskSurvey& survey, MaskFileFacts facts)
{
    survey.facts = std::move(facts);
    survey.facts.width = survey.width;
    survey.facts.height = survey.height;
    survey.facts.bufferMade = survey.opened && survey.report.pixelBytesWanted >= 0;
}

} // namespace

MaskSurvey surveyMaskFile(const char* fileName, MaskFileFacts facts)
{
    MaskSurvey survey;
    std::ostringstream out, errors;
    CountingSink sink(survey.greys);
    survey.opened = loadMaskFileInto(fileName, survey.width, survey.height, sink, out, errors, &survey.report);
    survey.consoleLines = out.str();
    survey.errorLines = errors.str();
    noteFacts(survey, std::move(facts));
    return survey;
}

MaskSurvey surveyMaskBytes(const std::uint8_t* bytes, std::size_t length)
{
    MaskFileFacts facts;
    facts.head.assign(reinterpret_cast<const char*>(bytes), length < headLength ? length : headLength);
    facts.size = length;
    // Through a file of its own, so that the reader takes the bytes exactly
    // as it takes the program's mask file.
    const std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    MaskSurvey survey;
    survey.opened = file && (length == 0 || std::fwrite(bytes, 1, length, file.get()) == length);
    if (survey.opened) {
        std::rewind(file.get());
        MaskFileStream in(file.get());
        std::ostringstream errors;
        CountingSink sink(survey.greys);
        readMaskInto(in, survey.width, survey.height, sink, errors, &survey.report);
        survey.errorLines = errors.str();
    }
    noteFacts(survey, std::move(facts));
    return survey;
}

std::vector<std::string> explainMask(const MaskSurvey& survey, const MaskMakers& makers)
{
    return explainFailedChecks(survey.report, survey.facts, makers);
}

std::string startShare(const MaskSurvey& survey)
{
    return survey.hasPicture() ? percentText(survey.greys.passing(startThreshold), survey.greys.total()) : "";
}
