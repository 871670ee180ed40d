#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

// A smooth function with its slope on [lo, hi), read through the cubic that meets the function's values
// and slopes at Intervals + 1 evenly spaced points: the value to the fourth order of the spacing, the slope
// to the third. A read outside the range (or of NaN) returns false and writes nothing, so the owner
// evaluates the function itself there. The cubics are built in double and kept and read in Real.
template <int Intervals, typename Real = double> class HermiteCurveTable
{
public:
    // curve(x, value, slope) writes the function's value and slope at x.
    template <typename Curve> HermiteCurveTable(double lo, double hi, Curve curve) : lo(Real(lo))
    {
        const double step = (hi - lo) / Intervals;
        inverseStep = Real(1.0 / step);
        double f0 = 0.0, d0 = 0.0;
        curve(lo, f0, d0);
        for (int k = 0; k < Intervals; ++k)
        {
            double f1 = 0.0, d1 = 0.0;
            curve(lo + (k + 1) * step, f1, d1);
            // The cubic in the fraction u of the interval: f0 + u (s0 + u (c2 + u c3)), slopes scaled to u.
            const double s0 = d0 * step, s1 = d1 * step;
            cells[size_t(k)] = {Real(f0), Real(s0), Real(3.0 * (f1 - f0) - 2.0 * s0 - s1),
                                Real(2.0 * (f0 - f1) + s0 + s1)};
            f0 = f1;
            d0 = d1;
        }
    }

    [[gnu::always_inline]] bool read(Real x, Real& value, Real& slope) const
    {
        const Real t = (x - lo) * inverseStep;
        if (!(t >= Real(0) && t < Real(Intervals))) return false;
        const int k = int(t);
        const Real u = t - Real(k);
        const std::array<Real, 4>& c = cells[size_t(k)];
        value = c[0] + u * (c[1] + u * (c[2] + u * c[3]));
        slope = (c[1] + u * (Real(2) * c[2] + Real(3) * u * c[3])) * inverseStep;
        return true;
    }

    // What read() works from, for a caller that reads several tables side by side: the range's start,
    // the inverse of the spacing and the cubic of interval k (its coefficients in the fraction u).
    static constexpr int intervals = Intervals;
    Real start() const { return lo; }
    Real inverseSpacing() const { return inverseStep; }
    const std::array<Real, 4>& cell(int k) const { return cells[size_t(k)]; }

private:
    Real lo;
    Real inverseStep = 0;
    std::array<std::array<Real, 4>, Intervals> cells{};
};

} // namespace QN::ZRB::TK
