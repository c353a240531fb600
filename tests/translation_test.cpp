// The tools' translation helpers: the .mo reader that Windows builds use, on
// the catalogue the build compiles from po/de.po, and fill()'s placeholders.
#include "mo_catalogue.h"
#include "translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> germanCatalogueFile()
{
    // The build's path is UTF-8; Windows reads a narrow path in its own code
    // page, so the path goes through std::filesystem (wide there).
    std::ifstream in(std::filesystem::u8path(GERMAN_CATALOGUE), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MoCatalogue, FindsTextsAndPluralsOfTheGermanCatalogue)
{
    const std::vector<unsigned char> bytes = germanCatalogueFile();
    ASSERT_GT(bytes.size(), 20u) << GERMAN_CATALOGUE;
    const MoCatalogue catalogue(bytes.data(), bytes.size());
    EXPECT_STREQ(catalogue.find("width", "width", 1), "Breite");
    EXPECT_STREQ(catalogue.find("byte %1 (line %2)", "", 1), "Byte %1 (Zeile %2)");
    const char* singular = "%1 \"ppm format error\" line; see above.";
    const char* plural = "%1 \"ppm format error\" lines; see above.";
    EXPECT_STREQ(catalogue.find(singular, singular, 1), "%1 Zeile \"ppm format error\"; siehe oben.");
    EXPECT_STREQ(catalogue.find(singular, plural, 0), "%1 Zeilen \"ppm format error\"; siehe oben.");
    EXPECT_STREQ(catalogue.find(singular, plural, 4), "%1 Zeilen \"ppm format error\"; siehe oben.");
    EXPECT_STREQ(catalogue.find("no such text", "fallback", 1), "fallback");
    // The header's key, the empty text, is no text of the tools.
    EXPECT_STRNE(catalogue.find("widt", "widt", 1), "Breite");
}

// A cut or foreign file gives the texts as written, and reads nothing beyond
// its end.
TEST(MoCatalogue, GivesTheTextsAsWrittenForABrokenCatalogue)
{
    std::vector<unsigned char> bytes = germanCatalogueFile();
    ASSERT_GT(bytes.size(), 20u);
    for (const std::size_t size : {std::size_t{0}, std::size_t{19}, std::size_t{64}, bytes.size() / 2}) {
        const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        const MoCatalogue catalogue(cut.data(), cut.size());
        const char* found = catalogue.find("width", "width", 1);
        EXPECT_TRUE(std::string(found) == "width" || std::string(found) == "Breite") << size;
    }
    bytes[0] ^= 0xff;
    EXPECT_STREQ(MoCatalogue(bytes.data(), bytes.size()).find("width", "width", 1), "width");
}

TEST(Fill, PutsTheValuesInTheirPlacesInAnyOrder)
{
    EXPECT_EQ(fill("%1 x %2", {"4", "3"}), "4 x 3");
    EXPECT_EQ(fill("%2 vor %1", {"a", "b"}), "b vor a");
    // A per cent sign that is no placeholder stays, and so does %0.
    EXPECT_EQ(fill("%1 % of it, 100%, %0", {"14"}), "14 % of it, 100%, %0");
    // A value is not searched for placeholders itself.
    EXPECT_EQ(fill("%1 and %2", {"%2", "b"}), "%2 and b");
    EXPECT_EQ(fill("%3", {"a"}), "");
}

} // namespace
