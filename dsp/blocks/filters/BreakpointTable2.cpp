/*
 * Loads points with two outputs, shears their abscissas and rebuilds what the inline lookup()
 * depends on: cell slopes and the bin index. Both setPoints() and applySeriesResistances() end
 * their changes to x with updateSlopes(), because slopes and bins are valid only for the current
 * working abscissas. lookupGiven() goes by x0 and givenSlopes instead, so no shear alters its
 * result.
 */
#include "dsp/blocks/filters/BreakpointTable2.h"

namespace QN::ZRB::TK
{

void BreakpointTable2::setPoints(const float* triples, int n, const Slopes& ends)
{
    entries = std::make_unique<Entry[]>(size_t(n));
    binCount = 2 * n;
    bins = std::make_unique<int32_t[]>(size_t(binCount));
    count = n;
    lastIndex = n - 1;
    for (int i = 0; i < n; ++i)
        entries[i] = {triples[3 * i], triples[3 * i + 1], triples[3 * i + 2], 0.0f, 0.0f, triples[3 * i]};
    slopes = givenSlopes = ends;
    updateSlopes();
}

void BreakpointTable2::applySeriesResistances(float r1, float r2)
{
    for (int i = 0; i < count; ++i)
        entries[i].x = entries[i].x0 - r1 * entries[i].y1 - r2 * entries[i].y2;
    updateSlopes();
    const Slopes& g = givenSlopes;
    // Both outputs share one x, so one factor per end rescales both slopes: r1 = 0.5, r2 = 1 with
    // slopes -1 and -0.5 gives 1/2, hence -0.5 and -0.25.
    const float below = 1.0f / (1.0f - r1 * g.below1 - r2 * g.below2);
    const float above = 1.0f / (1.0f - r1 * g.above1 - r2 * g.above2);
    slopes = {g.below1 * below, g.above1 * above, g.below2 * below, g.above2 * above};
}

void BreakpointTable2::updateSlopes()
{
    for (int i = 0; i < lastIndex; ++i)
    {
        Entry& e = entries[i];
        const float width = entries[i + 1].x - e.x;
        e.slope1 = width > 0.0f ? (entries[i + 1].y1 - e.y1) / width : 0.0f;
        e.slope2 = width > 0.0f ? (entries[i + 1].y2 - e.y2) / width : 0.0f;
    }
    entries[lastIndex].slope1 = entries[lastIndex].slope2 = 0.0f;
    const float lo = entries[0].x, span = entries[lastIndex].x - lo;
    binScale = span > 0.0f ? float(binCount) / span : 0.0f;
    int32_t cell = 0;
    for (int32_t k = 0; k < binCount; ++k)
    {
        const float edge = lo + float(k) / binScale;
        // Edges ascend, so cell only moves forward; it stops at lastIndex - 1 because lookup()
        // reads the entry after it. For x = 0, 1, 4 the six bins hold 0, 0, 1, 1, 1, 1.
        while (cell < lastIndex - 1 && entries[cell + 1].x <= edge)
            ++cell;
        bins[k] = cell;
    }
}

BreakpointTable2::Pair BreakpointTable2::lookupGiven(float x) const
{
    const Entry* e = entries.get();
    const Slopes& g = givenSlopes;
    // The negated test also catches NaN, whose distance is then set to 0 to give the first point.
    if (!(x > e[0].x0))
    {
        const float d = x == x ? x - e[0].x0 : 0.0f;
        return {e[0].y1 + g.below1 * d, e[0].y2 + g.below2 * d};
    }
    const Entry& top = e[lastIndex];
    if (x >= top.x0) return {top.y1 + g.above1 * (x - top.x0), top.y2 + g.above2 * (x - top.x0)};
    int32_t lo = 0, hi = lastIndex;
    while (hi - lo > 1)
    {
        const int32_t mid = (lo + hi) / 2;
        (e[mid].x0 > x ? hi : lo) = mid;
    }
    // The stored slopes belong to the sheared x, so the fraction is formed from x0; the search
    // leaves x0[lo] <= x < x0[hi], which keeps the divisor positive.
    const float t = (x - e[lo].x0) / (e[hi].x0 - e[lo].x0);
    return {e[lo].y1 + t * (e[hi].y1 - e[lo].y1), e[lo].y2 + t * (e[hi].y2 - e[lo].y2)};
}

void BreakpointTable2::release()
{
    entries.reset();
    bins.reset();
    count = lastIndex = binCount = 0;
}

} // namespace QN::ZRB::TK
