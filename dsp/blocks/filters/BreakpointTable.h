#pragma once

#include "dsp/blocks/filters/TableIndex.h"

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A curve through arbitrary (x, y) points in ascending x with straight continuations beyond both ends,
// read by binary search and linear interpolation; NaN reads the first point and an infinity the end
// value plus its slope times the largest float. Its abscissas can be sheared by a series resistance;
// the points and slopes as passed in are kept so that the shear can be redone. Not copyable.
struct BreakpointTable
{
    struct Entry
    {
        float x; // working abscissa
        float y;
        float x0; // abscissa as passed in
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
    // n points with uniform x, y = 0 and every slope 0; the owner fills the y values.
    void allocateUniform(int n, float xMin, float xMax);
    // Stores both end slopes as the kept and the working pair.
    void setSlopes(float below, float above);
    // x = x0 - R·y for every point; working slopes s0/(1 - s0·R). Always starts from the kept values.
    void applySeriesResistance(float r);
    void release();

    float lookup(float x) const
    {
        const Entry* e = entries.get();
        if (!(x > e[0].x)) return e[0].y + slopeBelow * finiteValue(x - e[0].x);
        if (x >= e[lastIndex].x) return e[lastIndex].y + slopeAbove * finiteValue(x - e[lastIndex].x);
        int32_t lo = 0, hi = lastIndex;
        while (hi - lo > 1)
        {
            const int32_t mid = (lo + hi) / 2;
            if (e[mid].x > x)
                hi = mid;
            else
                lo = mid;
        }
        const float u = (x - e[lo].x) / (e[lo + 1].x - e[lo].x);
        return (1.0f - u) * e[lo].y + u * e[lo + 1].y;
    }

private:
    void create(int n, float below, float above);
    void placeUniform(float lo, float hi);
};

} // namespace QN::ZRB::TK
