# target_source_files(TARGET RESULT): the source files of TARGET, each as an
# absolute path, in RESULT.
function(target_source_files target result)
    get_target_property(sources ${target} SOURCES)
    get_target_property(directory ${target} SOURCE_DIR)
    set(files)
    foreach(source ${sources})
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${directory})
        list(APPEND files ${source})
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()
