#!/usr/bin/env python3
"""Prints one frame's GL calls from an apitrace trace, one a line, in C form
with the enum names, as the browser page's panel shows them.

Reads `apitrace pickle --symbolic TRACE` on standard input and prints the
last frame: the calls of the last callback that drew, from where GLUT made
the window's context current (or from the swap before) to the swap that ends
it, leaving out GLUT's own GLX calls and the glFlush of its swap.

Numbers are written in the fewest significant digits that read back as the
same value, as a float where the entry point takes floats, as a double
elsewhere: plainly from 0.0001 up to below 1e16, with an exponent outside
that range, as printf's %e writes it.
"""
import math
import pickle
import struct
import sys

# glClear's bits, in the order in which programs usually write them.
CLEAR_BITS = ['GL_COLOR_BUFFER_BIT', 'GL_DEPTH_BUFFER_BIT', 'GL_STENCIL_BUFFER_BIT', 'GL_ACCUM_BUFFER_BIT']

# Entry points with single-precision arguments besides those named ...f.
CLAMPED_FLOAT_FUNCTIONS = {'glAlphaFunc', 'glClearColor'}


class Pointer(int):
    pass


class TraceUnpickler(pickle.Unpickler):
    """apitrace's pickles name classes of its own module; only pointers
    occur in the calls read here."""

    def find_class(self, module, name):
        return Pointer


def as_float(value):
    return struct.unpack('f', struct.pack('f', value))[0]


def number_text(value, single):
    if not math.isfinite(value):
        return '%g' % value
    most = 9 if single else 17
    for digits in range(1, most + 1):
        text = '%.*e' % (digits - 1, value)
        back = float(text)
        if (as_float(back) if single else back) == value:
            break
    exponent = int(text[text.index('e') + 1:])
    if -4 <= exponent < 16:
        text = '%.*f' % (max(digits - 1 - exponent, 0), value)
    return text


def argument_text(value, single):
    if isinstance(value, Pointer):
        return '0x%X' % value
    if isinstance(value, tuple):
        names = sorted(value, key=lambda name: CLEAR_BITS.index(name) if name in CLEAR_BITS else len(CLEAR_BITS))
        return ' | '.join(names)
    if isinstance(value, float):
        return number_text(value, single)
    if isinstance(value, bool):
        return 'GL_TRUE' if value else 'GL_FALSE'
    if value is None:
        return 'NULL'
    if isinstance(value, bytes):
        return 'blob(%d)' % len(value)
    return str(value)


def call_text(name, arguments):
    single = name.endswith('f') or name in CLAMPED_FLOAT_FUNCTIONS
    return '%s(%s)' % (name, ', '.join(argument_text(value, single) for _, value in arguments))


def calls(stream):
    while True:
        try:
            number, name, arguments = TraceUnpickler(stream).load()[:3]
        except EOFError:
            return
        yield number, name, arguments


def last_frame(stream):
    frame, current = [], []
    for _, name, arguments in calls(stream):
        if name == 'glXSwapBuffers':
            if current and current[-1][0] == 'glFlush':
                current.pop()
            frame, current = current, []
        elif name.startswith('glX'):
            current = []
        else:
            current.append((name, arguments))
    return frame


def main():
    frame = last_frame(sys.stdin.buffer)
    if not frame:
        print('the trace holds no frame', file=sys.stderr)
        return 1
    for name, arguments in frame:
        print(call_text(name, arguments))
    return 0


if __name__ == '__main__':
    sys.exit(main())
