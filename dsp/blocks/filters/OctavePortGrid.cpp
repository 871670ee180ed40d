#include "dsp/blocks/filters/OctavePortGrid.h"

namespace QN::ZRB::TK
{

void OctavePortGrid::allocate(float reach)
{
    perSide = pointsWithin(reach) + 1;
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

void OctavePortGrid::fill(const BreakpointTable& table, float baseCurrent)
{
    source = &table;
    base = baseCurrent;
    // Beyond the points a side holds, the table is read itself.
    sample([&table](float x) { return table.lookup(x); }, table.entries[0].x,
           table.entries[table.lastIndex].x);
}

} // namespace QN::ZRB::TK
