#pragma once

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// Two curves over one set of ascending abscissas: points (x, y1, y2) with straight continuations beyond
// both ends, each output with its own end slopes; read through an index of even bins and linear
// interpolation, returning both values. The abscissas can be sheared by two series terms, one per
// output, so that a circuit whose port voltage moves with both currents reads both from the voltage
// predicted without them; the points and slopes as passed in are kept so that the shear can be redone.
// NaN reads the first point. Not copyable.
struct BreakpointTable2
{
    struct Entry
    {
        float x; // working abscissa
        float y1, y2;
        float slope1, slope2; // towards the next point; 0 at the last
        float x0;             // abscissa as passed in
    };

    struct Pair
    {
        float y1, y2;
    };

    struct Slopes
    {
        float below1, above1, below2, above2;
    };

    int32_t count = 0;
    int32_t lastIndex = 0;
    Slopes slopes{};     // working end slopes
    Slopes givenSlopes{}; // as passed in
    std::unique_ptr<Entry[]> entries;
    int32_t binCount = 0;
    float binScale = 0.0f;           // bins per unit of x between the working ends
    std::unique_ptr<int32_t[]> bins; // the cell of each bin's left edge

    BreakpointTable2() = default;
    BreakpointTable2(const BreakpointTable2&) = delete;
    BreakpointTable2& operator=(const BreakpointTable2&) = delete;

    // n >= 2 triples (x, y1, y2) in ascending x (3n floats) and the four end slopes.
    void setPoints(const float* triples, int n, const Slopes& ends);
    // x = x0 - r1 y1 - r2 y2 for every point; each output's end slope s becomes s / (1 - r1 s1 - r2 s2)
    // with s1, s2 the given slopes of that end. Always starts from the kept values.
    void applySeriesResistances(float r1, float r2);
    void release();
    bool isBuilt() const { return entries != nullptr; }

    // Both values at x. An index of even bins over the working abscissas gives the cell that holds each
    // bin's left edge, so the read walks at most the few cells that share x's bin.
    [[gnu::always_inline]] Pair lookup(float x) const
    {
        const Entry* e = entries.get();
        if (!(x > e[0].x))
        {
            const float d = x == x ? x - e[0].x : 0.0f;
            return {e[0].y1 + slopes.below1 * d, e[0].y2 + slopes.below2 * d};
        }
        const Entry& top = e[lastIndex];
        if (x >= top.x)
        {
            const float d = x - top.x;
            return {top.y1 + slopes.above1 * d, top.y2 + slopes.above2 * d};
        }
        const auto bin = int32_t((x - e[0].x) * binScale);
        const Entry* at = &e[bins[bin < binCount ? bin : binCount - 1]];
        while (at[1].x <= x)
            ++at;
        const float d = x - at->x;
        return {at->y1 + d * at->slope1, at->y2 + d * at->slope2};
    }

    // Both values of the curves as passed in (before any shear) at x, by halving: for start-up work.
    Pair lookupGiven(float x) const;

private:
    void updateSlopes();
};

} // namespace QN::ZRB::TK
