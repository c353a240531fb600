/*
 * Turns Python's pickle bytes into PickledValue trees with a stack machine: each operation pushes
 * a value, or pops values and pushes what they build, until STOP hands over the top. readBytes,
 * littleEndian and length read operands; popToMark and sequence gather tuples, lists and dicts;
 * GLOBAL and REDUCE make an Object of a class name and its arguments. Each readPickle call starts
 * with an empty stack and reads one pickle.
 */
#include "trace_pickle.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// Throws rather than return short bytes, so every operand is read whole or the read ends.
std::string readBytes(std::istream& in, std::size_t count)
{
    std::string bytes(count, '\0');
    if (!in.read(&bytes[0], static_cast<std::streamsize>(count))) {
        throw std::runtime_error("the pickle stream ends inside a value");
    }
    return bytes;
}

// count bytes as a little-endian two's complement integer.
double littleEndian(const std::string& bytes, bool isSigned)
{
    std::uint64_t value = 0;
    // Folds from the last byte down, so bytes[0] ends lowest: bytes 34 12 give 0x1234.
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    // Sign-extends narrower values: FF FF FF FF gives 2^32 - 1, and subtracting 2^32 wraps to the
    // bit pattern of -1; eight bytes need nothing, as the int64 cast reads them as two's
    // complement. No bytes give 0.
    if (isSigned && !bytes.empty() && bytes.size() < 8 && (bytes.back() & 0x80)) {
        value -= std::uint64_t{1} << (8 * bytes.size());
    }
    return isSigned ? static_cast<double>(static_cast<std::int64_t>(value)) : static_cast<double>(value);
}

std::size_t length(std::istream& in, std::size_t bytes)
{
    return static_cast<std::size_t>(littleEndian(readBytes(in, bytes), false));
}

PickledValue number(double value)
{
    PickledValue v;
    v.kind = PickledValue::Number;
    v.number = value;
    return v;
}

PickledValue ofKind(PickledValue::Kind kind, std::string text = {})
{
    PickledValue v;
    v.kind = kind;
    v.text = std::move(text);
    return v;
}

PickledValue pop(std::vector<PickledValue>& stack)
{
    if (stack.empty()) {
        throw std::runtime_error("the pickle stream takes from an empty stack");
    }
    PickledValue top = std::move(stack.back());
    stack.pop_back();
    return top;
}

// The values down to the last mark, which goes.
std::vector<PickledValue> popToMark(std::vector<PickledValue>& stack)
{
    std::vector<PickledValue> items;
    for (PickledValue v = pop(stack); v.kind != PickledValue::Mark; v = pop(stack)) {
        // Inserting at the front keeps stream order: stack X, mark, a, b gives a, b and leaves X;
        // without a mark, pop throws once the stack is empty.
        items.insert(items.begin(), std::move(v));
    }
    return items;
}

PickledValue sequence(std::vector<PickledValue> items)
{
    PickledValue v = ofKind(PickledValue::Sequence);
    v.items = std::move(items);
    return v;
}

} // namespace

bool readPickle(std::istream& in, PickledValue& value)
{
    std::vector<PickledValue> stack;
    for (;;) {
        const int op = in.get();
        // The stream may end only between pickles; with values on the stack it ends inside one.
        if (op == EOF) {
            if (stack.empty()) {
                return false;
            }
            throw std::runtime_error("the pickle stream ends inside a pickle");
        }
        switch (op) {
        case 0x80: // PROTO
            readBytes(in, 1);
            break;
        case '.': // STOP
            // Values below the top are dropped with the stack.
            value = pop(stack);
            return true;
        case '(': // MARK
            stack.push_back(ofKind(PickledValue::Mark));
            break;
        case 'N':
            stack.push_back(ofKind(PickledValue::None));
            break;
        case 0x88: // NEWTRUE
            stack.push_back(number(1));
            break;
        case 0x89: // NEWFALSE
            stack.push_back(number(0));
            break;
        case 'J': // BININT
            stack.push_back(number(littleEndian(readBytes(in, 4), true)));
            break;
        case 'K': // BININT1
            stack.push_back(number(littleEndian(readBytes(in, 1), false)));
            break;
        case 'M': // BININT2
            stack.push_back(number(littleEndian(readBytes(in, 2), false)));
            break;
        case 0x8a: // LONG1
            stack.push_back(number(littleEndian(readBytes(in, length(in, 1)), true)));
            break;
        case 'G': { // BINFLOAT, big-endian
            const std::string bytes = readBytes(in, 8);
            std::uint64_t bits = 0;
            for (const char byte : bytes) {
                // The bytes come most significant first; folded into an integer and copied bit for
                // bit, they give the double.
                bits = (bits << 8) | static_cast<unsigned char>(byte);
            }
            double v;
            std::memcpy(&v, &bits, sizeof v);
            stack.push_back(number(v));
            break;
        }
        case 'U': // SHORT_BINSTRING
            stack.push_back(ofKind(PickledValue::Text, readBytes(in, length(in, 1))));
            break;
        case 'T': // BINSTRING
        case 'X': // BINUNICODE
            stack.push_back(ofKind(PickledValue::Text, readBytes(in, length(in, 4))));
            break;
        case 'C': // SHORT_BINBYTES
            stack.push_back(ofKind(PickledValue::Bytes, readBytes(in, length(in, 1))));
            break;
        case 'B': // BINBYTES
            stack.push_back(ofKind(PickledValue::Bytes, readBytes(in, length(in, 4))));
            break;
        case ')': // EMPTY_TUPLE
        case ']': // EMPTY_LIST
        case '}': // EMPTY_DICT
            // A dict is a sequence too: SETITEM and SETITEMS append keys and values in turn, so
            // {1: 2} reads as [1, 2].
            stack.push_back(sequence({}));
            break;
        case 't': // TUPLE
            stack.push_back(sequence(popToMark(stack)));
            break;
        case 0x85: // TUPLE1
        case 0x86: // TUPLE2
        case 0x87: { // TUPLE3
            // op - 0x84 is the item count, 1 to 3; popping from the last item back keeps them in
            // order.
            std::vector<PickledValue> items(static_cast<std::size_t>(op - 0x84));
            for (std::size_t i = items.size(); i-- > 0;) {
                items[i] = pop(stack);
            }
            stack.push_back(sequence(std::move(items)));
            break;
        }
        case 'a': { // APPEND
            PickledValue item = pop(stack);
            if (stack.empty()) {
                throw std::runtime_error("the pickle stream appends to nothing");
            }
            stack.back().items.push_back(std::move(item));
            break;
        }
        case 'e': // APPENDS
        case 'u': { // SETITEMS
            std::vector<PickledValue> items = popToMark(stack);
            if (stack.empty()) {
                throw std::runtime_error("the pickle stream appends to nothing");
            }
            for (PickledValue& item : items) {
                stack.back().items.push_back(std::move(item));
            }
            break;
        }
        case 's': { // SETITEM
            PickledValue item = pop(stack);
            PickledValue key = pop(stack);
            if (stack.empty()) {
                throw std::runtime_error("the pickle stream sets an item of nothing");
            }
            stack.back().items.push_back(std::move(key));
            stack.back().items.push_back(std::move(item));
            break;
        }
        case 'c': { // GLOBAL: "module\nname\n"
            std::string module, name;
            std::getline(in, module);
            std::getline(in, name);
            // The module line is read past; only the name is kept, as the Object's text.
            stack.push_back(ofKind(PickledValue::Object, name));
            break;
        }
        case 'R': { // REDUCE
            PickledValue arguments = pop(stack);
            PickledValue object = pop(stack);
            // The argument tuple's items become the object's items, so an object made of one
            // argument has one item.
            object.items = std::move(arguments.items);
            stack.push_back(std::move(object));
            break;
        }
        case 'q': // BINPUT: apitrace never takes a value back from the memo
            // The index is read past and nothing is stored, so a memo get would reach the default
            // case and throw.
            readBytes(in, 1);
            break;
        case 'r': // LONG_BINPUT
            readBytes(in, 4);
            break;
        default:
            throw std::runtime_error("the pickle stream has an operation this reader does not know: " +
                                     std::to_string(op));
        }
    }
}
