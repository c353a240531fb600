// The GLUT entry points the page's build wraps (gl_call_wrappers.cpp) besides
// the swap, which is a call of the frame (gl_call_list.h): the callback
// registrations. Included with GLUT_CALL defined; CMakeLists.txt reads the
// names from here too.
GLUT_CALL(glutDisplayFunc)
GLUT_CALL(glutReshapeFunc)
GLUT_CALL(glutKeyboardFunc)
GLUT_CALL(glutMouseFunc)
GLUT_CALL(glutMotionFunc)
GLUT_CALL(glutIdleFunc)
