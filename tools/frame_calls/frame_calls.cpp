// Prints the last frame of an apitrace trace as the page's panel shows its
// GL calls: reads `apitrace pickle --symbolic TRACE` on standard input (its
// numbers exact, unlike apitrace dump's) and writes the calls of the last
// callback that drew, from where GLUT made the window's context current (or
// from the swap before) to the swap that ends it, one a line, leaving out
// GLUT's own GLX calls and the glFlush of its swap, and ending with the
// program's glutSwapBuffers(), where the frame goes to the window.
// tools/show_frame_calls.sh runs it.
#include "gl_call_text.h"
#include "trace_pickle.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TracedCall {
    std::string name;
    std::vector<PickledValue> arguments;
};

// A pickled call: (number, name, [(parameter, value), ...], result, ...).
TracedCall tracedCall(const PickledValue& pickled)
{
    if (pickled.kind != PickledValue::Sequence || pickled.items.size() < 3 ||
        pickled.items[1].kind != PickledValue::Text) {
        throw std::runtime_error("a pickle that is no call");
    }
    TracedCall call;
    call.name = pickled.items[1].text;
    for (const PickledValue& argument : pickled.items[2].items) {
        call.arguments.push_back(argument.items.size() == 2 ? argument.items[1] : PickledValue{});
    }
    return call;
}

// An enum's name, glClear's bits as a tuple of names, or a number (a
// pointer is an object made of one).
bool readArgument(const PickledValue& value, double& number)
{
    switch (value.kind) {
    case PickledValue::Number:
        number = value.number;
        return true;
    case PickledValue::None:
        number = 0;
        return true;
    case PickledValue::Text:
        return glEnumValue(value.text, number);
    case PickledValue::Sequence: {
        std::string names;
        for (const PickledValue& name : value.items) {
            if (name.kind != PickledValue::Text) {
                return false;
            }
            names += (names.empty() ? "" : " | ") + name.text;
        }
        return glEnumValue(names, number);
    }
    case PickledValue::Object:
        return value.items.size() == 1 && readArgument(value.items[0], number);
    default:
        return false;
    }
}

// The call in the panel's form; an entry point the page does not record,
// or an argument that is no number nor a name the panel knows, as "?".
std::string frameLine(const TracedCall& traced)
{
    RecordedCall call{};
    call.function = glFunctionByName(traced.name);
    if (call.function < 0 || static_cast<int>(traced.arguments.size()) != argumentCount(call.function)) {
        return traced.name + "(?)";
    }
    for (std::size_t i = 0; i < traced.arguments.size(); ++i) {
        if (!readArgument(traced.arguments[i], call.arguments[i])) {
            return traced.name + "(?)";
        }
    }
    return callText(call);
}

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::vector<TracedCall> frame;
    std::vector<TracedCall> current;
    try {
        for (PickledValue pickled; readPickle(std::cin, pickled);) {
            TracedCall call = tracedCall(pickled);
            if (call.name == "glXSwapBuffers") {
                if (!current.empty() && current.back().name == "glFlush") {
                    current.pop_back();
                }
                current.push_back({"glutSwapBuffers", {}});
                frame.swap(current);
                current.clear();
            } else if (call.name.rfind("glX", 0) == 0) {
                current.clear();
            } else {
                current.push_back(std::move(call));
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "frame_calls: " << e.what() << '\n';
        return 1;
    }
    if (frame.empty()) {
        std::cerr << "the trace holds no frame\n";
        return 1;
    }
    for (const TracedCall& call : frame) {
        std::cout << frameLine(call) << '\n';
    }
    return 0;
}
