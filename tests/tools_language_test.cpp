// check_mask and make_mask.sh in the user's language: German under a German
// locale, English under C.UTF-8, and in both the numbers with a point, as the
// program writes them. The German locale is generated for the tests where
// the system has none.
#include "demo_process.h"
#include "mask_files.h"
#include "said_in_order.h"
#include "shell_command.h"
#include "test_case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string localesDir = TEST_LOCALES_DIR;

// de_DE.UTF-8 in a locale folder of the tests' own (LOCPATH), made once by
// localedef; made beside it and moved in, so that tests run side by side
// never see half of it.
bool haveGermanLocale()
{
    static const bool made =
        runShell("d=" + shellQuoted(localesDir) +
                 " && mkdir -p \"$d\" && { [ -d \"$d/de_DE.UTF-8\" ] || { t=$(mktemp -d \"$d/.made.XXXXXX\") &&"
                 " localedef -c -i de_DE -f UTF-8 \"$t/de_DE.UTF-8\" >/dev/null 2>&1;"
                 " mv -T \"$t/de_DE.UTF-8\" \"$d/de_DE.UTF-8\" 2>/dev/null; rm -rf \"$t\"; }; }"
                 " && [ -f \"$d/de_DE.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES\" ]")
            .status == 0;
    return made;
}

// The environment of a user whose one language setting is LANG.
std::string languageEnvironment(const std::string& lang)
{
    return "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH=" + shellQuoted(localesDir) +
           " TEXTDOMAINDIR=" + shellQuoted(LOCALE_DIR) + " LANG=" + lang + " ";
}

const std::string german = "de_DE.UTF-8";
const std::string english = "C.UTF-8";
const std::string onePixelIn1024 = pgmFile(32, 32, std::string(1023, '\0') + "\xff");

struct LanguageCase {
    const char* name;
    std::string lang;
    std::string mask; // alpha.ppm in the work folder, when not empty
    std::string setUp; // shell commands in the work folder: the picture
    std::string tool; // the tool's command line, run in the work folder
    std::vector<std::string> says; // in this order, standard error included
    std::vector<std::string> neverSays;
};

const std::string checkMask = shellQuoted(CHECK_MASK_EXECUTABLE) + " alpha.ppm";
const std::string makeMask = "bash " + shellQuoted(MAKE_MASK_SCRIPT);
const std::string commentMask = "P5\n# comment\n4 4\n255\nABCDEFGHIJKLMNOP";
const std::string onePixelPicture = "convert -size 32x32 xc:black -fill white -draw 'point 0,0' pixel.png";

std::vector<LanguageCase> languageCases()
{
    return {
        {"check_mask explains a comment line in German",
         german,
         commentMask,
         "",
         checkMask,
         {"Das Programm gibt aus:", "  ppm format error",
          "Breite: eine Kommentarzeile \"# comment\" bei Byte 3 (Zeile 2): das Programm überspringt keine Kommentare",
          "Maske mit tools/make_mask.sh neu erzeugen", "alpha.ppm: 4 Zeilen \"ppm format error\"; siehe oben."},
         {"comment line", "remake", "Sizes"}},
        {"check_mask explains a comment line in English",
         english,
         commentMask,
         "",
         checkMask,
         {"The program prints:", "  ppm format error", "width: a comment line \"# comment\" at byte 3 (line 2)",
          "alpha.ppm: 4 \"ppm format error\" lines; see above."},
         {"Kommentar", "Zeile"}},
        {"check_mask writes German shares with a point",
         german,
         onePixelIn1024,
         "",
         checkMask,
         {"Grauwerte von 0 bis 255", "0.1 % der Maske bestehen beim Start-Schwellwert 0.5.", "  0.5 |", "| 0.1 %",
          "alpha.ppm: das Programm liest diese Maske ohne Fehlerzeile."},
         {"0,1", "0,5", "passes"}},
        {"check_mask counts one missing byte in German",
         german,
         "P5\n4 4\n255\nABCDEFGHIJKLMNO",
         "",
         checkMask,
         {"Pixeldaten: ab Byte 11 (Zeile 4) verlangt der Kopf 4 x 4 = 16 Bytes, die Datei enthält aber nur 15: 1 Byte "
          "fehlt",
          "Warnung: beim Start-Schwellwert wird nichts gezeichnet"},
         {"bytes"}},
        {"make_mask.sh reports in German with a point",
         german,
         "",
         onePixelPicture,
         makeMask + " -s 32 pixel.png",
         {"make_mask.sh: alpha.ppm (32 x 32) aus pixel.png geschrieben",
          "make_mask.sh: Helligkeit (keine Transparenz; Stufen schon 0–255)",
          "make_mask.sh: 0.1 % der Maske bestehen beim Start-Schwellwert 0.5"},
         {"0,1", "wrote", "passes"}},
        {"make_mask.sh reports in English",
         english,
         "",
         onePixelPicture,
         makeMask + " -s 32 pixel.png",
         {"make_mask.sh: wrote alpha.ppm (32 x 32) from pixel.png",
          "make_mask.sh: brightness (no transparency; levels 0–255 already)",
          "make_mask.sh: 0.1 % of the mask passes at the start threshold 0.5"},
         {"Maske", "0,1"}},
        {"make_mask.sh fails in German",
         german,
         "",
         "",
         makeMask + " -s 48 no_such.png",
         {"make_mask.sh: Warnung: 48 ist keine Zweierpotenz",
          "make_mask.sh: \"no_such.png\" lässt sich nicht lesen: keine solche Datei oder keine Leseberechtigung"},
         {"cannot", "warning"}},
    };
}

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

class ToolsLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ToolsLanguage, SpeaksTheUsersLanguage)
{
    const LanguageCase& c = GetParam();
    ASSERT_TRUE(haveGermanLocale()) << "localedef could not make de_DE.UTF-8 in " << localesDir;
    TempDir work;
    if (!c.mask.empty()) {
        work.write("alpha.ppm", c.mask);
    }
    const std::string folder = "cd " + shellQuoted(work.path()) + " && ";
    if (!c.setUp.empty()) {
        const CommandResult made = runShell(folder + c.setUp);
        ASSERT_EQ(made.status, 0) << made.output;
    }
    const CommandResult run = runShell(folder + languageEnvironment(c.lang) + c.tool + " 2>&1");
    expectSaidInOrder(run.output, c.says, "Warn");
    for (const std::string& text : c.neverSays) {
        EXPECT_EQ(run.output.find(text), std::string::npos) << "\"" << text << "\" in:\n" << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolsLanguage, ::testing::ValuesIn(languageCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
