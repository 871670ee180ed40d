/*
 * Samples a one-current table outwards from zero, on a positive and a negative side. The points
 * come from stepping a float's bits, so they are even within an octave of distance plus knee and
 * twice as far apart in the next. fill needs allocate's cells and keeps the table's address, so
 * the table must outlive the grid's use of it.
 */
#include "dsp/amps/british-crunch/brit9000/OctavePortGrid.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

void OctavePortGrid::allocate(float reach)
{
    // The shifted bits give the point at or below reach; adding 2 turns that index into a count
    // with one point beyond it. Index 5 gives 7 points, 0 to 6.
    perSide = ((std::bit_cast<int32_t>(reach + knee) - kneeBits) >> shift) + 2;
    cells = std::make_unique<Cell[]>(2 * size_t(perSide));
    positive = cells.get();
    negative = cells.get() + perSide;
}

void OctavePortGrid::release()
{
    cells.reset();
    positive = negative = nullptr;
    source = nullptr;
}

float OctavePortGrid::distance(int32_t k) const
{
    return std::bit_cast<float>(kneeBits + (k << shift)) - knee;
}

void OctavePortGrid::fill(const TK::BreakpointTable& table, float baseCurrent)
{
    source = &table;
    base = baseCurrent;
    // Beyond the points a side holds, the table is read itself.
    const float reach = distance(perSide - 1);
    lo = std::max(table.entries[0].x, -reach);
    hi = std::min(table.entries[table.lastIndex].x, reach);
    // Points are written only as far as the farther end needs; cells past them keep their old
    // contents.
    const int32_t used = std::min(perSide, ((std::bit_cast<int32_t>(std::max(-lo, hi) + knee) - kneeBits) >> shift) + 2);
    for (const float sign : {1.0f, -1.0f})
    {
        Cell* side = sign > 0.0f ? cells.get() : cells.get() + perSide;
        float previous = table.lookup(0.0f);
        for (int32_t k = 0; k + 1 < used; ++k)
        {
            const float next = table.lookup(sign * distance(k + 1));
            side[k] = {float(double(previous) - base), next - previous};
            previous = next;
        }
        side[used - 1] = {float(double(previous) - base), 0.0f};
    }
}

} // namespace QN::ZRB::FX::VN3
