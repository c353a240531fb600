#pragma once

#include <cctype>
#include <string>

// A table row's description as a GoogleTest case name: letters and digits
// kept, everything else an underscore.
inline std::string testCaseName(const char* description)
{
    std::string name;
    for (const char* p = description; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}
