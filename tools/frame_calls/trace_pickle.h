#pragma once

#include <istream>
#include <string>
#include <vector>

// A value of `apitrace pickle --symbolic`: Python's pickle format, of which
// apitrace writes a few kinds of values only.
struct PickledValue {
    enum Kind { None, Number, Text, Bytes, Sequence, Object, Mark };
    Kind kind = None;
    // Number's value (integers, floats, booleans).
    double number = 0;
    // Text's and Bytes' contents; Object's class name.
    std::string text;
    // Sequence's items (a tuple, list or dict's keys and values in turn);
    // Object's constructor arguments.
    std::vector<PickledValue> items;
};

// Reads the next pickle (apitrace writes one for each call) into value:
// false at the end of the stream; throws std::runtime_error for a stream it
// cannot read.
bool readPickle(std::istream& in, PickledValue& value);
