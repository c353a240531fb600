#pragma once

// The tools' texts in the user's language: English as written in the
// sources, German from po/de.po. On Linux through GNU gettext and the
// catalogue installed under LOCALE_DIR; on Windows from the catalogue built
// into the executable, when the user's display language is German; in the
// browser from the catalogue built into the module, in the page's language.
//
// Numbers are not translated: they keep the program's form ("0.5").

#include <cstddef>
#include <initializer_list>
#include <string>

// Once, before the first text: takes the language from the user's settings.
void startTranslation(const char* localeDir);

// The browser build only: the page's language ("de" or "en"), for the texts
// from here on.
void chooseTranslationLanguage(const char* language);

// The text in the user's language, or as it is when there is no translation.
const char* translate(const char* text);
// The singular or plural text for count, in the user's language.
const char* translatePlural(const char* singular, const char* plural, std::size_t count);

// The text with %1, %2, ... replaced by the values in order; the order of the
// placeholders may differ between languages.
std::string fill(const std::string& text, std::initializer_list<std::string> values);

// Marks a text for xgettext and translates it.
#define _(text) translate(text)
