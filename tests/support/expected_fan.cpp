#include "expected_fan.h"

#include "rim_vertex.h"

// The program's own rim: the text of a frame's calls must show the numbers the
// program passes, and the trace tests hold those to vertices worked out by
// hand.
std::vector<ExpectedVertex> expectedFan()
{
    std::vector<ExpectedVertex> fan{{{1, 1, 1}, {0.5, 0.5}, {0, 0, 0}}};
    for (int i = 0; i < rimVertexCount; ++i) {
        const RimVertex v = rimVertex(i);
        fan.push_back({{v.red, v.green, v.blue}, {v.s, v.t}, {v.x, v.y, 0}});
    }
    return fan;
}
