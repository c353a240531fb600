// The start-up baseline: opens the demo's window and presents cleared frames.
#include "gl_platform.h"

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(512, 512);
    glutCreateWindow(WINDOW_TITLE);
    glutDisplayFunc([] {
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
    });
    glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
    glutKeyboardFunc([](unsigned char, int, int) { exit(0); });
    glutMainLoop();
}
