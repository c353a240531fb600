#include "translation.h"

#include <cctype>

// Copies text, replacing each % followed by a digit 1 to 9 with that value, so "%2 of %1" with
// {"a", "b"} gives "b of a".
std::string fill(const std::string& text, std::initializer_list<std::string> values)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() &&
                                 std::isdigit(static_cast<unsigned char>(text[i + 1])) && text[i + 1] != '0';
        if (!placeholder) {
            result += text[i];
            continue;
        }
        const auto index = static_cast<std::size_t>(text[i + 1] - '1');
        // Only one digit counts, so %12 is the first value followed by "2". A placeholder beyond
        // the values vanishes, and %0 or a lone % is copied as written.
        if (index < values.size()) {
            result += values.begin()[index];
        }
        ++i;
    }
    return result;
}
