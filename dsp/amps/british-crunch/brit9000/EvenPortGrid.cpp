/*
 * Resamples a table's two current curves onto evenly spaced points, kept in one allocation: the
 * first current's cells, then the second's. allocate must come first and with at least two points,
 * since fill divides by count - 1 and writes straight into the cells. After that fill may run
 * again for each new table or base.
 */
#include "dsp/amps/british-crunch/brit9000/EvenPortGrid.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
float departure(float y, float base)
{
    return float(double(y) - base);
}
} // namespace

void EvenPortGrid::allocate(int pointCount)
{
    count = pointCount;
    cells = std::make_unique<Cell[]>(2 * size_t(count));
    secondCells = cells.get() + count;
}

void EvenPortGrid::release()
{
    cells.reset();
    secondCells = nullptr;
    count = 0;
}

void EvenPortGrid::fill(const TK::BreakpointTable2& table, TK::BreakpointTable2::Pair base)
{
    const auto& e = table.entries;
    lo = e[0].x;
    hi = e[table.lastIndex].x;
    const double width = (double(hi) - lo) / (count - 1);
    scale = float(1.0 / width);
    offset = lo * scale;
    TK::BreakpointTable2::Pair previous = table.lookup(lo);
    for (int32_t k = 1; k < count; ++k)
    {
        // The last point is taken from the table's own last entry, because lo + k * width may
        // round to a voltage beside hi.
        const auto at = k == count - 1 ? TK::BreakpointTable2::Pair{e[table.lastIndex].y1, e[table.lastIndex].y2}
                                       : table.lookup(float(lo + k * width));
        cells[k - 1] = {departure(previous.y1, base.y1), at.y1 - previous.y1};
        secondCells[k - 1] = {departure(previous.y2, base.y2), at.y2 - previous.y2};
        previous = at;
    }
    // An x just below hi can round to index count - 1, so that cell exists too, and its zero step
    // holds the end value.
    cells[count - 1] = {departure(previous.y1, base.y1), 0.0f};
    secondCells[count - 1] = {departure(previous.y2, base.y2), 0.0f};
    first = {departure(e[0].y1, base.y1), departure(e[0].y2, base.y2)};
    last = {departure(previous.y1, base.y1), departure(previous.y2, base.y2)};
    below = {table.slopes.below1, table.slopes.below2};
    above = {table.slopes.above1, table.slopes.above2};
}

} // namespace QN::ZRB::FX::VN3
