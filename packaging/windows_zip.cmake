# The Windows zip: one folder alpha_test_demo-VERSION with the two programs,
# the sample mask and the page (the mask maker) beside them, and README.txt,
# its German twin LIESMICH.txt and LICENSE.txt in CR LF. check_mask.exe
# carries its German texts inside.
set(folder ${PROJECT_NAME}-${PROJECT_VERSION})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(windows_arch x64)
else()
    set(windows_arch x86)
endif()

configure_file(README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
# The German read-me, in UTF-8 (as Notepad takes a text without a code page
# mark since Windows 10 1903).
configure_file(de/LIESMICH.txt.in LIESMICH.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS alpha_test_demo check_mask RUNTIME DESTINATION ${folder})
install(FILES ${PROJECT_SOURCE_DIR}/sample/alpha.ppm
    ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
    DESTINATION ${folder})
if(ALPHA_DEMO_PAGE)
    install(FILES ${ALPHA_DEMO_PAGE} DESTINATION ${folder} RENAME alpha_test_demo.html)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_FILE_NAME ${folder}-windows-${windows_arch})
