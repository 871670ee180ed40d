#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A diode table sheared by a series resistance, resampled on points spaced evenly in each octave of
// |x| + knee, on either side of 0: the sheared cells are narrow (the diode's own voltage steps) near 0
// and widen in proportion to x once the resistance's drop dominates, and such points follow them with
// a few thousand per side. The point of x comes from the bits of |x| + knee (its exponent and top
// mantissa bits), so a read is an index and one interpolation, no search. Beyond the table's ends (and
// for NaN) it reads the table itself. Filled after each shear, without allocating.
class OctavePortGrid
{
public:
    // Points 2^-10 of an octave apart from a knee of 2 V (2 mV apart near 0, finer than a diode's steps).
    static constexpr float knee = 2.0f;
    static constexpr int bits = 10;

    // Points on each side from 0 to `reach` (the widest shear's end).
    void allocate(float reach);
    void release();
    bool isBuilt() const { return cells != nullptr; }

    // Samples the table's working curve at the grid's points; the table is read beyond its ends. Each read
    // is the departure from `base`.
    void fill(const BreakpointTable& table, float base = 0.0f);

    // Samples any curve float(float) at the points between from and to (within the allocated reach). Such
    // a grid has no table to read beyond them: its owner reads only what it covers, by readInside.
    template <typename Curve> void fill(const Curve& curve, float from, float to)
    {
        source = nullptr;
        base = 0.0f;
        sample(curve, from, to);
    }

    [[gnu::always_inline]] float lookup(float x) const
    {
        if (!covers(x)) return source->lookup(x) - base;
        return readInside(x);
    }

    // Whether x lies between the grid's ends (false for NaN).
    [[gnu::always_inline]] bool covers(float x) const { return x > lo && x < hi; }

    // The points' spacing, for other tables read by the same index: the point at or below |x| on its
    // side, |x| at point k, and the points from 0 to the one at or below `reach`.
    [[gnu::always_inline]] static uint32_t pointOf(float x)
    {
        return (std::bit_cast<uint32_t>(std::fabs(x) + knee) >> shift) - kneePoint;
    }
    static float distance(int32_t k) { return std::bit_cast<float>(kneeBits + (k << shift)) - knee; }
    static int32_t pointsWithin(float reach)
    {
        return ((std::bit_cast<int32_t>(reach + knee) - kneeBits) >> shift) + 1;
    }

    // The read of an x the grid covers.
    [[gnu::always_inline]] float readInside(float x) const
    {
        // The knee's point is a constant, as its bits below the point are 0; the bits below are the
        // fraction, made a float in [1, 2) and less 1 (exactly).
        const uint32_t key = std::bit_cast<uint32_t>(std::fabs(x) + knee);
        const Cell& c = (x < 0.0f ? negative : positive)[(key >> shift) - kneePoint];
        const float f =
            std::bit_cast<float>((key & fractionMask) << (23 - shift) | std::bit_cast<uint32_t>(1.0f));
        return c.y + (f - 1.0f) * c.step;
    }

private:
    // The value at a point and its step to the next.
    struct Cell
    {
        float y, step;
    };

    // The curve at the points between from and to, clipped to the allocated reach, each cell its value
    // less the base and the step to the next.
    template <typename Curve> void sample(const Curve& curve, float from, float to)
    {
        const float reach = distance(perSide - 1);
        lo = std::max(from, -reach);
        hi = std::min(to, reach);
        const int32_t used =
            std::min(perSide, ((std::bit_cast<int32_t>(std::max(-lo, hi) + knee) - kneeBits) >> shift) + 2);
        for (const float sign : {1.0f, -1.0f})
        {
            Cell* side = sign > 0.0f ? cells.get() : cells.get() + perSide;
            float previous = curve(0.0f);
            for (int32_t k = 0; k + 1 < used; ++k)
            {
                const float next = curve(sign * distance(k + 1));
                side[k] = {float(double(previous) - base), next - previous};
                previous = next;
            }
            side[used - 1] = {float(double(previous) - base), 0.0f};
        }
    }

    std::unique_ptr<Cell[]> cells;
    const Cell* positive = nullptr;
    const Cell* negative = nullptr;
    static constexpr int shift = 23 - bits;
    static constexpr int32_t kneeBits = std::bit_cast<int32_t>(knee);
    static constexpr uint32_t fractionMask = (1u << shift) - 1, kneePoint = uint32_t(kneeBits) >> shift;
    static_assert((uint32_t(kneeBits) & fractionMask) == 0);

    int32_t perSide = 0;
    float lo = 0.0f, hi = 0.0f, base = 0.0f;
    const BreakpointTable* source = nullptr;
};

} // namespace QN::ZRB::TK
