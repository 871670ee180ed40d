#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

// A smooth function with its slope on [lo, hi), read through the cubic that meets the function's values
// and slopes at Intervals + 1 evenly spaced points: the value to the fourth order of the spacing, the slope
// to the third. A read outside the range (or of NaN) returns false and writes nothing, so the owner
// evaluates the function itself there.
template <int Intervals> class HermiteCurveTable
{
public:
    // curve(x, value, slope) writes the function's value and slope at x.
    template <typename Curve> HermiteCurveTable(double lo, double hi, Curve curve) : lo(lo)
    {
        const double step = (hi - lo) / Intervals;
        inverseStep = 1.0 / step;
        double f0 = 0.0, d0 = 0.0;
        curve(lo, f0, d0);
        for (int k = 0; k < Intervals; ++k)
        {
            double f1 = 0.0, d1 = 0.0;
            curve(lo + (k + 1) * step, f1, d1);
            // The cubic in the fraction u of the interval: f0 + u (s0 + u (c2 + u c3)), slopes scaled to u.
            const double s0 = d0 * step, s1 = d1 * step;
            cells[size_t(k)] = {f0, s0, 3.0 * (f1 - f0) - 2.0 * s0 - s1, 2.0 * (f0 - f1) + s0 + s1};
            f0 = f1;
            d0 = d1;
        }
    }

    [[gnu::always_inline]] bool read(double x, double& value, double& slope) const
    {
        const double t = (x - lo) * inverseStep;
        if (!(t >= 0.0 && t < double(Intervals))) return false;
        const int k = int(t);
        const double u = t - double(k);
        const std::array<double, 4>& c = cells[size_t(k)];
        value = c[0] + u * (c[1] + u * (c[2] + u * c[3]));
        slope = (c[1] + u * (2.0 * c[2] + 3.0 * u * c[3])) * inverseStep;
        return true;
    }

private:
    double lo;
    double inverseStep = 0.0;
    std::array<std::array<double, 4>, Intervals> cells{};
};

} // namespace QN::ZRB::TK
