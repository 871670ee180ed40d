#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The rate k of the side through (end, value) with slope s0 at 0 and slope c beyond: a k / tanh(k end)
// with a = value - c end must be s0 - c. k / tanh(k end) grows from 1 / end with k, so bisection finds it
// wherever the slope at 0 is steeper than the side's secant.
double sideRate(double end, double value, double s0, double c)
{
    const double span = std::abs(end), rise = std::abs(value - c * end), target = std::abs(s0 - c);
    double lo = 0.0, hi = 1.0;
    while (rise * hi / std::tanh(hi * span) < target)
        hi *= 2.0;
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (mid > 0.0 && rise * mid / std::tanh(mid * span) > target ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

double side(double x, double end, double value, double s0, double c)
{
    const double k = sideRate(end, value, s0, c);
    const double a = (value - c * end) / std::tanh(k * end);
    return c * x + a * std::tanh(k * x);
}
} // namespace

double TamberStageCurve::operator()(double x) const
{
    return x < 0.0 ? side(x, lo, atLo, slopeAtZero, slopeBelow) : side(x, hi, atHi, slopeAtZero, slopeAbove);
}

void buildTamberStageCurve(TK::TransferCurveTable& table, const TamberStageCurve& curve)
{
    std::vector<float> entries(size_t(curve.count));
    for (int i = 0; i < curve.count; ++i)
        entries[size_t(i)] = float(curve(curve.lo + (curve.hi - curve.lo) * i / (curve.count - 1)));
    table.release();
    table.setTable(entries.data(), curve.count, float(curve.lo), float(curve.hi), float(curve.slopeBelow),
                   float(curve.slopeAbove));
}

} // namespace QN::ZRB::FX::VN3
