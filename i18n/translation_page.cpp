// The browser build: the page chooses the language (chooseTranslationLanguage,
// called through web/mask_exports.cpp); German comes from the catalogue
// compiled from po/de.po by msgfmt and built into the module
// (german_catalogue.cpp, generated), the same one the tools read.
#include "mo_catalogue.h"
#include "translation.h"

#include <cstring>

extern const unsigned char germanCatalogue[];
extern const std::size_t germanCatalogueSize;

namespace {

MoCatalogue catalogue;

} // namespace

void startTranslation(const char*) {}

void chooseTranslationLanguage(const char* language)
{
    catalogue = std::strcmp(language, "de") == 0 ? MoCatalogue(germanCatalogue, germanCatalogueSize) : MoCatalogue();
}

const char* translate(const char* text) { return catalogue.find(text, text, 1); }

const char* translatePlural(const char* singular, const char* plural, std::size_t count)
{
    return catalogue.find(singular, count == 1 ? singular : plural, count);
}
