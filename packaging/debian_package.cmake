# The Debian package alpha-test-demo: the program in /usr/games, the mask
# tools under names of their own, the sample mask and the page (the mask
# maker), manual pages in English and German, the tools' catalogues, the menu
# entry with its icons, a short README, the copyright and the changelog.
set(package alpha-test-demo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(share_dir share/${package})
set(doc_dir share/doc/${package})

install(TARGETS alpha_test_demo RUNTIME DESTINATION games)
# The checker of its own for the package: its advice names the package's
# mask maker and its page.
add_check_mask(check_mask_package ${package}-make-mask
    ${CPACK_PACKAGING_INSTALL_PREFIX}/${share_dir}/alpha_test_demo.html
    ${CPACK_PACKAGING_INSTALL_PREFIX}/share/locale)
set_target_properties(check_mask_package PROPERTIES OUTPUT_NAME ${package}-check-mask)
install(TARGETS check_mask_package RUNTIME DESTINATION bin)
# make_mask.sh sources its companion from beside its real file: both live in
# the package's own folder, and a link puts the script on the PATH.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/make_mask.sh DESTINATION ${share_dir})
install(FILES ${PROJECT_SOURCE_DIR}/tools/make_mask_lib.sh DESTINATION ${share_dir})
file(CREATE_LINK ../${share_dir}/make_mask.sh ${CMAKE_CURRENT_BINARY_DIR}/${package}-make-mask SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${package}-make-mask DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/sample/alpha.ppm DESTINATION ${share_dir})
if(ALPHA_DEMO_PAGE)
    install(FILES ${ALPHA_DEMO_PAGE} DESTINATION ${share_dir} RENAME alpha_test_demo.html)
    install(FILES lintian-overrides DESTINATION share/lintian/overrides RENAME ${package})
endif()

# The tools' catalogues, where gettext looks by default.
foreach(language ${ALPHA_DEMO_LANGUAGES})
    install(FILES ${ALPHA_DEMO_LOCALE_DIR}/${language}/LC_MESSAGES/${ALPHA_DEMO_TEXT_DOMAIN}.mo
        DESTINATION share/locale/${language}/LC_MESSAGES)
endforeach()

install(FILES ${package}.desktop DESTINATION share/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES icons/${size}/${package}.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES copyright README DESTINATION ${doc_dir})

# The packaged changelog's first entry must be this version.
file(STRINGS changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${package} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\", not version ${PROJECT_VERSION}")
endif()

# Manual pages and the changelog are installed compressed, as Debian wants
# them: gzip -9n, no name or time stamp inside. The pages name the version.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
# The compressed file goes beside the source when that is in the build
# folder, else into the build folder.
function(install_compressed source destination)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    string(FIND ${source} ${CMAKE_CURRENT_BINARY_DIR}/ in_build)
    if(in_build EQUAL 0)
        set(output ${source}.gz)
    endif()
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${output})
    string(MAKE_C_IDENTIFIER ${relative} target_name)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP_EXECUTABLE} -9n -c ${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
    add_custom_target(compress_${target_name} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${destination})
endfunction()
# The English pages, and their German twins in packaging/de for man -L de.
foreach(page alpha_test_demo.6 ${package}-check-mask.1 ${package}-make-mask.1)
    string(REGEX REPLACE ".*\\." "" section ${page})
    configure_file(${page}.in ${page} @ONLY)
    install_compressed(${CMAKE_CURRENT_BINARY_DIR}/${page} share/man/man${section})
    configure_file(de/${page}.in de/${page} @ONLY)
    install_compressed(${CMAKE_CURRENT_BINARY_DIR}/de/${page} share/man/de/man${section})
endforeach()
install_compressed(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_NAME ${package})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not section games: the mask tools belong in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# For alpha-test-demo-make-mask (rsvg-convert for SVG pictures).
# gettext-base's gettext.sh, for the German texts (English without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "imagemagick, librsvg2-bin, gettext-base")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive demonstration of the OpenGL alpha test")
# CPack puts the summary on the first line, this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small fixed-function OpenGL program for people learning or teaching the
graphics pipeline. It draws a tilted disc whose rim runs through a colour
wheel around a white centre; a greyscale mask lies on it as an alpha
texture, and the alpha test cuts away every fragment below the threshold.
Keys raise and lower the threshold, switch the test off and on, zoom and
spin the disc.
.
The package brings a sample mask, a menu entry, and two helpers: one turns
any picture into a mask, the other says what the program makes of a mask
file.")
