/*
 * Fills a table of points and derives from them the cell slopes and grid scale that the header's
 * lookups read. Loading values or pairs sizes the storage through create(), writes the coordinates
 * and ends with updateSlopes(), which needs both x and y in place; allocateUniform() leaves that
 * last call to the owner. Shearing restarts from x0 and the kept end slopes, so repeated calls
 * replace one another instead of adding up.
 */
#include "dsp/blocks/filters/BreakpointTable.h"

namespace QN::ZRB::TK
{

void BreakpointTable::create(int n, float below, float above)
{
    release();
    entries = std::make_unique<Entry[]>(size_t(n));
    count = n;
    lastIndex = n - 1;
    setSlopes(below, above);
    built = true;
}

void BreakpointTable::placeUniform(float lo, float hi)
{
    for (int i = 0; i < count; ++i)
    {
        // The first point skips the division, which would be 0/0 when count is 1; five points over
        // [0, 1] give 0.25 at i = 1.
        const double x = i == 0 ? double(lo) : double(lo) + (double(hi) - double(lo)) * i / (count - 1);
        entries[i].x = entries[i].x0 = float(x);
    }
    xMin = entries[0].x;
    xMax = entries[lastIndex].x;
}

void BreakpointTable::setUniformValues(const float* values, int n, float lo, float hi, float below,
                                       float above)
{
    create(n, below, above);
    placeUniform(lo, hi);
    for (int i = 0; i < n; ++i)
        entries[i].y = values[i];
    updateSlopes();
}

void BreakpointTable::setPoints(const float* pairs, int n, float below, float above)
{
    create(n, below, above);
    for (int i = 0; i < n; ++i)
        entries[i] = {pairs[2 * i], pairs[2 * i + 1], pairs[2 * i], 0.0f};
    xMin = entries[0].x;
    xMax = entries[lastIndex].x;
    updateSlopes();
}

void BreakpointTable::allocateUniform(int n, float lo, float hi)
{
    create(n, 0.0f, 0.0f);
    placeUniform(lo, hi);
}

void BreakpointTable::setSlopes(float below, float above)
{
    slopeBelow = slopeBelow0 = below;
    slopeAbove = slopeAbove0 = above;
}

void BreakpointTable::applySeriesResistance(float r)
{
    for (int i = 0; i < count; ++i)
        entries[i].x = entries[i].x0 - r * entries[i].y;
    updateSlopes();
    // Per unit of x0, y moves by s0 and x by 1 - s0 r, so s0 = -1 with r = 1 gives -0.5.
    slopeBelow = slopeBelow0 / (1.0f - slopeBelow0 * r);
    slopeAbove = slopeAbove0 / (1.0f - slopeAbove0 * r);
}

void BreakpointTable::updateSlopes()
{
    for (int i = 0; i < lastIndex; ++i)
    {
        const float width = entries[i + 1].x - entries[i].x;
        // Coincident abscissas get slope 0 in place of a division by zero.
        entries[i].slope = width > 0.0f ? (entries[i + 1].y - entries[i].y) / width : 0.0f;
    }
    entries[lastIndex].slope = 0.0f;
    const float span = entries[lastIndex].x - entries[0].x;
    gridScale = span > 0.0f ? float(lastIndex) / span : 0.0f;
}

void BreakpointTable::release()
{
    entries.reset();
    built = false;
    count = lastIndex = 0;
    xMin = xMax = slopeBelow = slopeAbove = slopeBelow0 = slopeAbove0 = 0.0f;
}

} // namespace QN::ZRB::TK
