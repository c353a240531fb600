// The mask library (mask/) for the page's scripts, which hand over a file's
// bytes copied into the module's memory: what check_mask says of the file, its
// clean remake, its warnings on the start threshold and the GL's largest
// texture, and shares in per cent; its words in the page's language, from
// the tools' catalogues (po/), which the page's mask maker also takes
// make_mask.sh's words from.
// Texts and the remake stay valid until the next call of the same function.
#include "clean_mask.h"
#include "mask_survey.h"
#include "threshold_share.h"
#include "translation.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page's own way to make a mask, in check_mask's advice, in the page's
// language.
MaskMakers pageMakers()
{
    static_assert(std::string_view(MASK_PAGE_WORDS) == "this page",
                  "check_mask_page_words is built with MASK_PAGE_WORDS: the page's words must be the same");
    // TRANSLATORS: stands where %1 of "remake the mask with %1" does, on the page.
    return {"", _("this page")};
}

std::vector<std::uint8_t>& remade()
{
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

} // namespace

extern "C" {

// check_mask's explanation of each "ppm format error" line the program prints
// for the file, a line each; empty where it prints none.
EMSCRIPTEN_KEEPALIVE const char* maskExplanation(const std::uint8_t* bytes, std::size_t length)
{
    static std::string text;
    text.clear();
    for (const std::string& line : explainMask(surveyMaskBytes(bytes, length), pageMakers())) {
        text += line + "\n";
    }
    return text.c_str();
}

// Whether the file is a greyscale netpbm file (clean_mask.h): 1 or 0.
EMSCRIPTEN_KEEPALIVE int isGreyNetpbmFile(const std::uint8_t* bytes, std::size_t length)
{
    return isGreyNetpbm(bytes, length) ? 1 : 0;
}

// The clean mask of the file (clean_mask.h), cleanMaskLength bytes; null
// where it gives none.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* cleanMaskOf(const std::uint8_t* bytes, std::size_t length)
{
    remade() = cleanMask(bytes, length);
    return remade().empty() ? nullptr : remade().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t cleanMaskLength() { return remade().size(); }

// The warning when the mask draws nothing or all of the disc at the start
// threshold (check_mask's); empty otherwise, and for a file without pixels.
EMSCRIPTEN_KEEPALIVE const char* startWarningOf(const std::uint8_t* bytes, std::size_t length)
{
    static std::string text;
    const MaskSurvey survey = surveyMaskBytes(bytes, length);
    text = survey.hasPicture() ? startThresholdWarning(survey.greys, pageMakers()) : "";
    return text.c_str();
}

// The line for a mask of width x height past the GL's largest texture,
// limit; empty where it fits.
EMSCRIPTEN_KEEPALIVE const char* textureLimitText(std::int32_t width, std::int32_t height, std::int32_t limit)
{
    static std::string text;
    text = textureLimitNote(width, height, limit, pageMakers());
    return text.c_str();
}

// count of total in per cent, as check_mask and make_mask.sh write shares.
EMSCRIPTEN_KEEPALIVE const char* percentOf(double count, double total)
{
    static std::string text;
    text = percentText(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(total));
    return text.c_str();
}

// The page's language ("de" or "en") for the texts above from now on.
EMSCRIPTEN_KEEPALIVE void setTextLanguage(const char* language) { chooseTranslationLanguage(language); }

// A text of the tools' catalogues, length bytes of UTF-8, in the page's
// language: make_mask.sh's words for the page's mask maker.
EMSCRIPTEN_KEEPALIVE const char* translatedText(const char* text, std::size_t length)
{
    static std::string original;
    static std::string translated;
    original.assign(text, length);
    translated = translate(original.c_str());
    return translated.c_str();
}

} // extern "C"
