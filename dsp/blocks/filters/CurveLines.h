#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace QN::ZRB::TK
{

namespace detail
{
// The lanes of Width curves' lines: one double, or the four of a vector.
template <int Width> struct LinesOf;
template <> struct LinesOf<1>
{
    using Lanes = double;
};
template <> struct LinesOf<4>
{
    using Lanes = double __attribute__((vector_size(32)));
};
} // namespace detail

// Up to Width curve tables on one grid read by their straight pieces: each cell keeps every curve's line
// (intercept and slope over x) side by side, and a cell on either side holds the end lines, so that a
// read of all the curves at x is one position, one load of the lines and one multiply-add, with no
// difference of neighbouring values, no scaling and no branch for the ends. The lines are the tables' own
// pieces: a read is the table's read but for rounding. Built off the audio thread (it allocates).
template <int Width> class CurveLines
{
public:
    using Lanes = typename detail::LinesOf<Width>::Lanes;
    using Pair = double __attribute__((vector_size(16)));

    // The lines of `curves`, which lie on one grid; lanes past them read 0.
    void build(std::initializer_list<const RoundedCurveTable*> curves)
    {
        const RoundedCurveTable& grid = **curves.begin();
        const int32_t last = grid.lastIndex;
        scale = grid.scale;
        offset = 1.0 - grid.xMin * grid.scale;
        top = double(last + 1);
        lines = std::make_unique<Line[]>(size_t(last) + 2); // zeroed
        int lane = 0;
        for (const RoundedCurveTable* c : curves)
        {
            const auto set = [&](int32_t cell, double slope, double x, double y)
            {
                Line& l = lines[size_t(cell)];
                if constexpr (Width == 1)
                    l = {y - slope * x, slope};
                else
                {
                    l.intercept[lane] = y - slope * x;
                    l.slope[lane] = slope;
                }
            };
            set(0, c->slopeBelow, c->xMin, c->table[0]);
            for (int32_t k = 0; k < last; ++k)
                set(k + 1, (c->table[k + 1] - c->table[k]) * c->scale, c->xMin + k / c->scale, c->table[k]);
            set(last + 1, c->slopeAbove, c->xMax, c->table[last]);
            ++lane;
        }
    }

    // Every curve at x, and each one's slope there (NaN reads the line below the range).
    [[gnu::always_inline]] Lanes read(double x, Lanes& slope) const
    {
        const Line& l = lines[cellOf(x)];
        slope = l.slope;
        return l.intercept + l.slope * x;
    }

    // The only curve at two points at once, each with its slope.
    [[gnu::always_inline]] Pair readPair(double x0, double x1, Pair& slope) const requires(Width == 1)
    {
        const Line &a = lines[cellOf(x0)], &b = lines[cellOf(x1)];
        slope = Pair{a.slope, b.slope};
        return Pair{a.intercept, b.intercept} + slope * Pair{x0, x1};
    }

private:
    struct Line
    {
        Lanes intercept, slope;
    };

    // The cell holding x: 0 below the grid, 1 + k in the grid's cell k, top above it.
    [[gnu::always_inline]] size_t cellOf(double x) const
    {
        double t = x * scale + offset;
        t = t > 0.0 ? t : 0.0; // NaN too
        t = t < top ? t : top;
        return size_t(int32_t(t));
    }

    std::unique_ptr<Line[]> lines;
    double scale = 0.0, offset = 0.0, top = 0.0;
};

} // namespace QN::ZRB::TK
