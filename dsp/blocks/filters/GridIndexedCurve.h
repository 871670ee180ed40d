#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A BreakpointTable's working curve read through an even grid over its working range, fine enough that
// few of its steps hold more than one of the table's points: each step holds the first point past its
// start and the slopes of the cells on either side of it, so that a read is an index, one load and
// y_p + (x - x_p)·slope, with no search whose branches follow the signal, and eight reads run in one
// pass. A read is the table's own line on x's cell, taken from the cell's end in place of its start;
// beyond the ends (NaN below) its straight continuations. A step that holds more points is walked on the
// table's cells. The arrays are allocated in prepare; indexing a table again (after a new shear)
// allocates nothing.
class GridIndexedCurve
{
public:
    // Room for a table of `points` points and a grid of up to `steps` steps (each at least 2).
    void allocate(int points, int steps);
    void release();

    // Indexes the working points and end slopes of `table` (of at most the allocated points) on a grid
    // whose steps are no longer than its shortest cell where the room allows; nothing without them.
    void index(const BreakpointTable& table);

    float lookup(float x) const;
    // n values through the curve; in may equal out.
    void process(const float* in, float* out, int n) const;

private:
    struct Step
    {
        float x, y;         // the first point past the step's start
        float below, above; // the slopes of its cells; above NaN where the step holds further points
    };

    float walk(float x, int32_t step) const;

    std::unique_ptr<BreakpointTable::Entry[]> points;
    std::unique_ptr<Step[]> grid;
    int32_t capacity = 0, lastPoint = 0, room = 0, lastStep = 0;
    float lo = 0.0f, hi = 0.0f, scale = 0.0f;
    float low = 0.0f, high = 0.0f, slopeBelow = 0.0f, slopeAbove = 0.0f;
};

} // namespace QN::ZRB::TK
