// Windows has no gettext: the German catalogue, compiled from po/de.po by
// msgfmt, is built into the executable (german_catalogue.cpp, generated) and
// read here when the user's display language is German.
#include "mo_catalogue.h"
#include "translation.h"

#include <cstdlib>
#include <windows.h>

extern const unsigned char germanCatalogue[];
extern const std::size_t germanCatalogueSize;

namespace {

MoCatalogue catalogue;
UINT consoleCodePage = 0;

void restoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePage); }

} // namespace

void startTranslation(const char*)
{
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_GERMAN) {
        return;
    }
    catalogue = MoCatalogue(germanCatalogue, germanCatalogueSize);
    // The catalogue is UTF-8; a console shows it as such only when told.
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(restoreConsoleCodePage);
    }
}

const char* translate(const char* text) { return catalogue.find(text, text, 1); }

const char* translatePlural(const char* singular, const char* plural, std::size_t count)
{
    return catalogue.find(singular, count == 1 ? singular : plural, count);
}
