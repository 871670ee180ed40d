#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A curve sampled at n uniform steps over [xMin, xMax], each point rounded to single precision, read in
// double arithmetic by straight pieces with the slope of the piece (the end slopes outside the range), so
// that an iterative solver can settle on it. The points, the range and the slopes are single-precision
// values held in double: a read converts nothing and gives exactly what the same table held in float
// gives read in double (TransferCurveTable::lookupWithSlope). Built when its owner is prepared, read per
// sample on the audio thread. Not copyable.
struct RoundedCurveTable
{
    bool built = false;
    int32_t count = 0;
    double last = 0.0;  // the last point's index
    double scale = 0.0; // (n - 1) / (xMax - xMin), in single precision
    double xMin = 0.0, xMax = 0.0;
    double slopeBelow = 0.0, slopeAbove = 0.0;
    std::unique_ptr<double[]> table;

    RoundedCurveTable() = default;
    RoundedCurveTable(const RoundedCurveTable&) = delete;
    RoundedCurveTable& operator=(const RoundedCurveTable&) = delete;

    // n >= 2 points of y (computed in double, rounded to float) over [lo, hi], the point at index k at
    // lo + (hi - lo) k / (n - 1) in double; frees an earlier array first.
    template <typename Function> void build(int n, float lo, float hi, float below, float above, Function y)
    {
        release();
        table = std::make_unique<double[]>(size_t(n));
        for (int k = 0; k < n; ++k)
            table[k] = double(float(y(double(lo) + (double(hi) - double(lo)) * k / (n - 1))));
        count = n;
        last = double(n - 1);
        scale = double(float(n - 1) / (hi - lo));
        xMin = lo;
        xMax = hi;
        slopeBelow = below;
        slopeAbove = above;
        built = true;
    }

    // Frees the array and zeroes every field; harmless on an empty table.
    void release()
    {
        table.reset();
        built = false;
        count = 0;
        last = scale = xMin = xMax = slopeBelow = slopeAbove = 0.0;
    }

    // The value at x and the curve's slope there: the slope of x's piece inside the range, the end slope
    // outside it. NaN reads the first point. Assumes a built table.
    double lookupWithSlope(double x, double& slope) const
    {
        const double t = scale * (x - xMin);
        if (t >= 0.0 && t < last)
        {
            const auto i = int32_t(t);
            const double a = table[i], b = table[i + 1];
            slope = (b - a) * scale;
            return a + (t - double(i)) * (b - a);
        }
        constexpr double largest = 1e300; // a slope of 0 times an infinite distance stays 0
        if (t >= last)
        {
            slope = slopeAbove;
            return table[count - 1] + slopeAbove * std::min(x - xMax, largest);
        }
        slope = slopeBelow;
        return table[0] + (t < 0.0 ? slopeBelow * std::max(x - xMin, -largest) : 0.0);
    }
};

} // namespace QN::ZRB::TK
