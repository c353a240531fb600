# The browser build's GL: Emscripten's emulation of the fixed-function
# pipeline on WebGL, and its GLU, both linked in by em++ itself.
set(OPENGL_FOUND TRUE)
set(OPENGL_GLU_FOUND TRUE)
if(NOT TARGET OpenGL::GL)
    add_library(OpenGL::GL INTERFACE IMPORTED)
    # Immediate mode, the alpha test and the matrix stacks are emulated.
    set_property(TARGET OpenGL::GL PROPERTY INTERFACE_LINK_OPTIONS "-sLEGACY_GL_EMULATION=1;-lGL")
endif()
if(NOT TARGET OpenGL::GLU)
    add_library(OpenGL::GLU INTERFACE IMPORTED)
    set_property(TARGET OpenGL::GLU PROPERTY INTERFACE_LINK_OPTIONS "-lGLU")
endif()
