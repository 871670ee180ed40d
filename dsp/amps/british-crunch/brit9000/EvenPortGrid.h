#pragma once

#include "dsp/blocks/filters/BreakpointTable2.h"

#include <cstdint>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// A two-current device table resampled on evenly spaced abscissas between its working ends, so that a
// read is an index and one interpolation: no search, whose chain of dependent loads would lie on a
// circuit's sample-to-sample path. Beyond the ends it continues the table's straight lines, and NaN
// reads the first point, as the table does. Filled from a sheared table after each shear, without
// allocating; the points are finer than the table's cells, so the read stays within a small fraction of
// the table's own.
class EvenPortGrid
{
public:
    void allocate(int pointCount);
    void release();
    bool isBuilt() const { return cells != nullptr; }

    // Samples the table's working curves at the grid's points, each read as its departure from `base`.
    void fill(const TK::BreakpointTable2& table, TK::BreakpointTable2::Pair base = {});

    [[gnu::always_inline]] TK::BreakpointTable2::Pair lookup(float x) const
    {
        if (!(x > lo))
        {
            const float d = x == x ? x - lo : 0.0f;
            return {first.y1 + below.y1 * d, first.y2 + below.y2 * d};
        }
        if (x >= hi)
        {
            const float d = x - hi;
            return {last.y1 + above.y1 * d, last.y2 + above.y2 * d};
        }
        const float t = x * scale - offset;
        const int64_t k = int64_t(t);
        const float f = t - float(k);
        const Cell &c1 = cells[k], &c2 = secondCells[k];
        return {c1.y + f * c1.step, c2.y + f * c2.step};
    }

private:
    // A value at a point and its step to the next; each current in its own array of 8-byte cells, which
    // the index addresses directly.
    struct Cell
    {
        float y, step;
    };

    std::unique_ptr<Cell[]> cells; // the first current's cells, then the second's
    Cell* secondCells = nullptr;
    int32_t count = 0;
    float lo = 0.0f, hi = 0.0f, scale = 0.0f, offset = 0.0f; // points per unit of x; lo times it
    TK::BreakpointTable2::Pair first{}, last{}, below{}, above{};
};

} // namespace QN::ZRB::FX::VN3
