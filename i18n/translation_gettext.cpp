// GNU gettext, as Debian's programs speak the user's language.
#include "translation.h"

#include <clocale>
#include <langinfo.h>
#include <libintl.h>
#include <string>

namespace {

constexpr const char* textDomain = TEXT_DOMAIN;

} // namespace

void startTranslation(const char* localeDir)
{
    std::setlocale(LC_MESSAGES, "");
    // The terminal's character set, for gettext to convert the catalogue to;
    // the character classes themselves stay "C", as the program's reader
    // has them, and so do numbers (LC_NUMERIC is never set).
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const std::string codeset = nl_langinfo(CODESET);
        std::setlocale(LC_CTYPE, "C");
        bind_textdomain_codeset(textDomain, codeset.c_str());
    }
    bindtextdomain(textDomain, localeDir);
}

const char* translate(const char* text) { return dgettext(textDomain, text); }

const char* translatePlural(const char* singular, const char* plural, std::size_t count)
{
    return dngettext(textDomain, singular, plural, static_cast<unsigned long>(count));
}
