# add_single_file_page(TARGET SHELL OUTPUT): the Emscripten program TARGET,
# linked as TARGET.js and TARGET.wasm, made into OUTPUT, one page that needs
# nothing beside it: the SHELL page with inlined_wasm.js in place of
# {{{ WASM }}} (in its head, so that the module compiles while the browser
# reads the rest) and TARGET.js in place of {{{ SCRIPT }}}. The page hands
# the factory instantiateWasm: (imports, receive) =>
# instantiateInlinedWasm(imports, receive, failed).
set(single_file_page_loader ${CMAKE_CURRENT_LIST_DIR}/inlined_wasm.js)
set(single_file_page_script ${CMAKE_CURRENT_LIST_DIR}/assemble_page.cmake)

function(add_single_file_page target shell output)
    set_target_properties(${target} PROPERTIES SUFFIX .js)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} "-DSHELL=${shell}" "-DPROGRAM=$<TARGET_FILE:${target}>"
            "-DWASM=$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.wasm"
            "-DLOADER=${single_file_page_loader}" "-DOUTPUT=${output}" -P "${single_file_page_script}"
        DEPENDS ${target} ${shell} ${single_file_page_loader} ${single_file_page_script}
        VERBATIM)
endfunction()
