#pragma once

#include "dsp/blocks/filters/TableIndex.h"

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A curve through arbitrary (x, y) points in ascending x with straight continuations beyond both ends,
// read by binary search (or a walk from a nearby cell) and linear interpolation; NaN reads the first point
// and an infinity the end value plus its slope times the largest float. Every point stores the slope of
// the cell it starts, so that a read inside a cell is one multiply-add. Its abscissas can be sheared by a
// series resistance; the points and slopes as passed in are kept so that the shear can be redone. Not
// copyable.
struct BreakpointTable
{
    struct Entry
    {
        float x; // working abscissa
        float y;
        float x0;    // abscissa as passed in
        float slope; // (y' - y) / (x' - x) towards the next point; 0 at the last
    };

    bool built = false;
    int32_t count = 0;
    int32_t lastIndex = 0;
    float xMin = 0.0f;
    float xMax = 0.0f;
    float slopeBelow = 0.0f; // working end slopes used by lookups
    float slopeAbove = 0.0f;
    float slopeBelow0 = 0.0f; // end slopes as passed in
    float slopeAbove0 = 0.0f;
    float gridScale = 0.0f; // cells per unit of x between the working ends, for lookupFromGrid
    std::unique_ptr<Entry[]> entries;

    BreakpointTable() = default;
    BreakpointTable(const BreakpointTable&) = delete;
    BreakpointTable& operator=(const BreakpointTable&) = delete;
    ~BreakpointTable() { release(); }

    // n >= 1 points with x uniform over [xMin, xMax] and y = values[i].
    void setUniformValues(const float* values, int n, float xMin, float xMax, float slopeBelow,
                          float slopeAbove);
    // n >= 1 points from n (x, y) pairs (2n floats) in ascending x.
    void setPoints(const float* pairs, int n, float slopeBelow, float slopeAbove);
    // n points with uniform x, y = 0 and every slope 0; the owner fills the y values, then updates the
    // cell slopes.
    void allocateUniform(int n, float xMin, float xMax);
    // Recomputes every cell's slope from the working points.
    void updateSlopes();
    // Stores both end slopes as the kept and the working pair.
    void setSlopes(float below, float above);
    // x = x0 - R·y for every point; working slopes s0/(1 - s0·R). Always starts from the kept values.
    void applySeriesResistance(float r);
    void release();

    float lookup(float x) const
    {
        float y;
        if (readsEnd(x, y)) return y;
        return readCell(x, entries[searchCell(x, 0, lastIndex)]);
    }

    // The same value as lookup(x), found by walking from the cell a previous read of a nearby x left in
    // `cell` (any index in [0, count - 1]; 0 to start) and leaving x's cell there: a read that follows a
    // continuous signal takes a step or two in place of a search from scratch.
    [[gnu::always_inline]] float lookupNear(float x, int32_t& cell) const
    {
        const Entry* at = walkStart(cell);
        const float y = lookupNear(x, at);
        cell = cellOf(at);
        return y;
    }

    // The same walk from a cell held as a pointer, which a loop of reads keeps in a register: `at` is
    // walkStart's pointer or one a read left there.
    [[gnu::always_inline]] float lookupNear(float x, const Entry*& at) const
    {
        float y;
        if (readsEnd(x, y)) return y;
        at = walk(x, at);
        return readCell(x, *at);
    }

    // The same value again, walking from the cell x would lie in were the points evenly spaced between
    // the ends: for points that are (a uniform table, sheared by nothing) a compare or two and no
    // memory of the last read, for any others still x's cell.
    [[gnu::always_inline]] float lookupFromGrid(float x) const
    {
        float y;
        if (readsEnd(x, y)) return y;
        const auto guess = int32_t((x - entries[0].x) * gridScale);
        return readCell(x, *walk(x, &entries[guess < lastIndex ? guess : lastIndex - 1]));
    }

    // The cell `cell` (any index in [0, count - 1]) as a walk's start, and a walk's cell as an index.
    const Entry* walkStart(int32_t cell) const { return &entries[cell < lastIndex ? cell : lastIndex - 1]; }
    int32_t cellOf(const Entry* at) const { return int32_t(at - entries.get()); }

    // The same value again, for a signal that may move many cells between reads: from `cell` it steps
    // out by 1, 2, 4, ... cells until x is bracketed, then halves the bracket.
    [[gnu::always_inline]] float lookupGalloping(float x, int32_t& cell) const
    {
        float y;
        if (readsEnd(x, y)) return y;
        const Entry* e = entries.get();
        int32_t lo = cell < lastIndex ? cell : lastIndex - 1;
        int32_t hi = lo + 1;
        for (int32_t step = 1; e[lo].x > x; step += step)
        {
            hi = lo;
            lo = lo > step ? lo - step : 0;
        }
        for (int32_t step = 1; e[hi].x <= x; step += step)
        {
            lo = hi;
            hi = hi + step < lastIndex ? hi + step : lastIndex;
        }
        cell = searchCell(x, lo, hi);
        return readCell(x, entries[cell]);
    }

private:
    // x's cell by steps from e, given entries[0].x < x < entries[lastIndex].x.
    [[gnu::always_inline]] const Entry* walk(float x, const Entry* e) const
    {
        while (e->x > x)
            --e;
        while (e[1].x <= x)
            ++e;
        return e;
    }

    // The cell of x by halving [lo, hi], given entries[lo].x <= x < entries[hi].x.
    int32_t searchCell(float x, int32_t lo, int32_t hi) const
    {
        while (hi - lo > 1)
        {
            const int32_t mid = (lo + hi) / 2;
            if (entries[mid].x > x)
                hi = mid;
            else
                lo = mid;
        }
        return lo;
    }

    // True, with the value in y, for an x at or beyond either end (NaN included).
    bool readsEnd(float x, float& y) const
    {
        const Entry* e = entries.get();
        if (!(x > e[0].x))
            y = e[0].y + slopeBelow * finiteValue(x - e[0].x);
        else if (x >= e[lastIndex].x)
            y = e[lastIndex].y + slopeAbove * finiteValue(x - e[lastIndex].x);
        else
            return false;
        return true;
    }

    static float readCell(float x, const Entry& e) { return e.y + (x - e.x) * e.slope; }

    void create(int n, float below, float above);
    void placeUniform(float lo, float hi);
};

} // namespace QN::ZRB::TK
