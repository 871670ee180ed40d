/*
 * Builds the three tables of the triode law and solves for a triode's two currents by damped
 * Newton steps. The tables must be built before solve runs, since each residual it forms reads
 * them.
 */
#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double sufficientDecrease = 0.001; // of the merit's slope, for a damped step to be taken
constexpr double smallestDamping = 0.001;    // below it a step is taken as it is, stalled
constexpr double relativeStep = 0.001, absoluteStep = 1e-8;

using Currents = std::array<double, 2>;
using Residual = TriodeSolver::Residual;
using NewtonStep = TriodeSolver::NewtonStep;

bool barelyMoved(double from, double to)
{
    // The absolute floor takes over below 1e-5 A, where 0.1 % of the current is under 1e-8 A.
    return std::fabs(to - from) < std::max(relativeStep * std::fabs(to), absoluteStep);
}
} // namespace

void TriodeSolver::buildTables()
{
    softplus.build(points, -softplusRange, softplusRange, 0.0f, 1.0f,
                   [](double x) { return std::log(std::exp(x) + 1.0); });
    // The upper slope is the power's derivative at the table's end, 1.156 · 50^0.156 ≈ 2.128, so
    // the line beyond continues the curve.
    gridPower.build(points, 0.0f, 50.0f, 0.0f, 2.1281252f, [](double x) { return std::pow(x, 1.156); });
    cathodePower.build(points, 0.0f, 54.602993f, 0.0f, 5.448795f,
                       [](double x) { return std::pow(x, 1.349); });
    tablesReady = true;
}

void TriodeSolver::releaseTables()
{
    softplus.release();
    gridPower.release();
    cathodePower.release();
    tablesReady = false;
}

int TriodeSolver::solve(const Currents& vp, const std::array<double, 4>& k, Currents& i, double ig0) const
{
    Residual at(*this, vp, k, i, ig0);
    for (int step = 0; step < iterationLimit; ++step)
    {
        if (at.converged()) return step;
        const NewtonStep n(at, k);
        const Currents& d = n.d;
        if (!std::isfinite(d[0]) || !std::isfinite(d[1])) return step;
        const double merit = at.merit();
        // The merit's derivative along d, taken before the trials overwrite at. As J d = -F, it is
        // -2 · merit up to rounding, so a full step passes at 0.998 of the old merit.
        const double slope = (gridWeight * at.grid * n.j00 + at.plate * n.j10) * d[0] +
                             (gridWeight * at.grid * n.j01 + at.plate * n.j11) * d[1];
        bool stalled = false;
        Currents next;
        for (double t = 1.0;; t *= 0.5)
        {
            next = {i[0] + t * d[0], i[1] + t * d[1]};
            at = Residual(*this, vp, k, next, ig0);
            if (at.converged() || at.merit() <= merit + sufficientDecrease * t * slope) break;
            // The last damping tried is 1/512.
            if (t * 0.5 < smallestDamping)
            {
                stalled = true;
                break;
            }
        }
        // A stalled step is short through damping alone, so its small move does not count as
        // settling.
        const bool settled = !stalled && barelyMoved(i[0], next[0]) && barelyMoved(i[1], next[1]);
        i = next;
        if (at.converged() || settled) return step + 1;
    }
    return iterationLimit;
}

} // namespace QN::ZRB::FX::VN3
