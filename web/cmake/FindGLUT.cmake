# The browser build's GLUT: Emscripten's, on the page's canvas, linked in by
# em++ itself.
set(GLUT_FOUND TRUE)
if(NOT TARGET GLUT::GLUT)
    add_library(GLUT::GLUT INTERFACE IMPORTED)
    set_property(TARGET GLUT::GLUT PROPERTY INTERFACE_LINK_OPTIONS "-lglut")
endif()
