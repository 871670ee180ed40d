/*
 * Evaluates a single point of the curve per call and keeps no state: it finds the piece holding
 * the abscissa, then derives just the tangents at that piece's two ends from the neighbouring
 * secants.
 */
#include "dsp/blocks/filters/MonotoneCubic.h"

#include <cstddef>

namespace QN::ZRB::TK
{
namespace
{
double secant(std::span<const double> x, std::span<const double> y, size_t k)
{
    return (y[k + 1] - y[k]) / (x[k + 1] - x[k]);
}

// The tangent at point k of n.
double tangent(std::span<const double> x, std::span<const double> y, size_t k)
{
    const size_t last = x.size() - 1;
    if (k == 0) return secant(x, y, 0);
    if (k == last) return secant(x, y, last - 1);
    const double before = secant(x, y, k - 1), after = secant(x, y, k);
    // Leaving here on a zero secant also keeps the divisions below away from zero.
    if (before * after <= 0.0) return 0.0;
    const double hBefore = x[k] - x[k - 1], hAfter = x[k + 1] - x[k];
    const double wBefore = 2.0 * hAfter + hBefore, wAfter = hAfter + 2.0 * hBefore;
    // With unit spacing, secants 1 and 3 give 6 / (3 + 1) = 1.5.
    return (wBefore + wAfter) / (wBefore / before + wAfter / after);
}
} // namespace

double monotoneCubicAt(std::span<const double> x, std::span<const double> y, double at)
{
    const size_t last = x.size() - 1;
    // The negated compare sends a NaN abscissa out here as well.
    if (!(at > x[0])) return y[0];
    if (at >= x[last]) return y[last];
    size_t k = 0;
    while (x[k + 1] <= at)
        ++k;
    const double h = x[k + 1] - x[k], t = (at - x[k]) / h;
    const double t2 = t * t, t3 = t2 * t;
    return (2.0 * t3 - 3.0 * t2 + 1.0) * y[k] + (t3 - 2.0 * t2 + t) * h * tangent(x, y, k) +
           (-2.0 * t3 + 3.0 * t2) * y[k + 1] + (t3 - t2) * h * tangent(x, y, k + 1);
}

} // namespace QN::ZRB::TK
