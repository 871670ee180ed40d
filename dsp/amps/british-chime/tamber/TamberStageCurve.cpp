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

// One side of the law, y = c x + a tanh(k x), solved once.
struct Side
{
    double c, a, k;

    Side(double end, double value, double s0, double slope)
        : c(slope), a(0.0), k(sideRate(end, value, s0, slope))
    {
        a = (value - c * end) / std::tanh(k * end);
    }

    double operator()(double x) const { return c * x + a * std::tanh(k * x); }
};
} // namespace

double TamberStageCurve::operator()(double x) const
{
    return x < 0.0 ? Side(lo, atLo, slopeAtZero, slopeBelow)(x) : Side(hi, atHi, slopeAtZero, slopeAbove)(x);
}

void buildTamberStageCurve(TK::TransferCurveTable& table, const TamberStageCurve& curve)
{
    const Side below(curve.lo, curve.atLo, curve.slopeAtZero, curve.slopeBelow);
    const Side above(curve.hi, curve.atHi, curve.slopeAtZero, curve.slopeAbove);
    std::vector<float> entries(size_t(curve.count));
    for (int i = 0; i < curve.count; ++i)
    {
        const double x = curve.lo + (curve.hi - curve.lo) * i / (curve.count - 1);
        entries[size_t(i)] = float(x < 0.0 ? below(x) : above(x));
    }
    table.release();
    table.setTable(entries.data(), curve.count, float(curve.lo), float(curve.hi), float(curve.slopeBelow),
                   float(curve.slopeAbove));
}

} // namespace QN::ZRB::FX::VN3
