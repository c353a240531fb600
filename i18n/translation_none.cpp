// Where there is no catalogue (the browser build): the texts as written.
#include "translation.h"

void startTranslation(const char*) {}

const char* translate(const char* text) { return text; }

const char* translatePlural(const char* singular, const char* plural, std::size_t count)
{
    return count == 1 ? singular : plural;
}
