# Writes a .mo file's bytes as a C++ array:
#   cmake -DCATALOGUE=de.mo -DNAME=germanCatalogue -DOUTPUT=file.cpp -P embed_catalogue.cmake
file(READ ${CATALOGUE} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${CATALOGUE} by i18n/embed_catalogue.cmake.\n#include <cstddef>\n\n"
    "extern const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
    "extern const std::size_t ${NAME}Size = ${size};\n")
