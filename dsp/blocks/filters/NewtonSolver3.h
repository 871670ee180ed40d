#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

// The loops over the three unknowns are unrolled in full (a plain -O2 build keeps them as loops): a solve
// runs them on every iteration of every sample.

// Solves a 3 x 3 linear system m·d = rhs by cofactors. Returns false, leaving d alone, when the
// determinant is zero or the solution is not finite.
inline bool solveLinear3(const Matrix3& m, const Vector3& rhs, Vector3& d)
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double inv = 1.0 / det;
    const Matrix3 adjugate = {{
        {c00, m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][1] * m[1][2] - m[0][2] * m[1][1]},
        {c01, m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2]},
        {c02, m[0][1] * m[2][0] - m[0][0] * m[2][1], m[0][0] * m[1][1] - m[0][1] * m[1][0]},
    }};
    Vector3 result;
#pragma GCC unroll 3
    for (int r = 0; r < 3; ++r)
    {
        result[r] = inv * (adjugate[r][0] * rhs[0] + adjugate[r][1] * rhs[1] + adjugate[r][2] * rhs[2]);
        if (!std::isfinite(result[r])) return false;
    }
    d = result;
    return true;
}

// Turns the warm start w (the last solution) into the point its trend predicts, 2 w - previous, and keeps
// the last solution in previous: for a smoothly moving solution the iteration then starts closer.
inline void startFromTrend(Vector3& w, Vector3& previous)
{
    const Vector3 last = w;
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        w[k] = 2.0 * last[k] - previous[k];
    previous = last;
}

// A damped Newton iteration on three unknowns, started from the values it is given (the previous
// sample's solution). The equations are an object with
//   void evaluate(const Vector3& w, Vector3& residual, Matrix3& jacobian)
//   void evaluate(const Vector3& w, Vector3& residual)
// Each step solves J d = -R, then searches along d from lambda = 1, halving lambda until the merit
// 0.5 |R|^2 falls by the Armijo margin; it stops when every residual or every step is within tolerance.
// Trial points are evaluated with their Jacobian, so the next step starts from the accepted trial's
// evaluation instead of repeating it.
// Equations may instead limit their steps with double stepShare(const Vector3& w, const Vector3& step),
// the share of the step (at most 1) that keeps each exponential element within its reach: that share is
// taken as it is, without the search, which would otherwise creep along the curved valley the
// exponentials make of the merit.
// Equations may also take a short step unevaluated with bool takesUnevaluated(const Vector3& step): when
// it returns true (having moved its currents along their slopes by the step), the step ends the solve
// without an evaluation at its end, so a step that stays on the equations' tangent costs no evaluation.
// A singular Jacobian or a non-finite step keeps the last iterate; a trial point with a non-finite
// residual is never accepted. The equations' last evaluation is always at the returned point, but for a
// step taken unevaluated, which ends one step past it.
struct NewtonSolver3
{
    int iterationLimit = 50;
    double residualTolerance = 1e-9;
    double absoluteStepTolerance = 1e-9;
    double relativeStepTolerance = 0.001;
    int iterations = 0;     // iterations the last solve ran
    bool converged = false; // what the last solve returned

    template <typename Equations> bool solve(Equations& equations, Vector3& w)
    {
        Vector3 r;
        Matrix3 j;
        return iterate(equations, w, r, j, false);
    }

    // The same, started from the caller's own evaluation of the equations at w, its residual r and
    // Jacobian j, which the solve then works in: a caller that evaluates the start ahead of other work lets
    // that work run while the evaluation completes.
    template <typename Equations> bool solveFrom(Equations& equations, Vector3& w, Vector3& r, Matrix3& j)
    {
        return iterate(equations, w, r, j, true);
    }

private:
    // The iteration from w, where r and j hold the evaluation at w if evaluatedAtW.
    template <typename Equations>
    bool iterate(Equations& equations, Vector3& w, Vector3& r, Matrix3& j, bool evaluatedAtW)
    {
        Matrix3 trialJacobian;
        iterations = 0;
        converged = false;
        while (!converged && iterations < iterationLimit)
        {
            if (!evaluatedAtW) equations.evaluate(w, r, j);
            if (withinResidual(r))
            {
                converged = true;
                break;
            }
            Vector3 step;
            if (!solveLinear3(j, {-r[0], -r[1], -r[2]}, step)) return false;
            if constexpr (takesShortSteps<Equations>)
                if (equations.takesUnevaluated(step))
                {
#pragma GCC unroll 3
                    for (int k = 0; k < 3; ++k)
                        w[k] += step[k];
                    ++iterations;
                    converged = true;
                    break;
                }
            const double merit = halfSquare(r);
            // The directional derivative of the merit along the step: R^T J d.
            double slope = 0.0;
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k)
                slope += r[k] * (j[k][0] * step[0] + j[k][1] * step[1] + j[k][2] * step[2]);
            Vector3 trial;
            bool accepted = false;
            bool finiteTrial = false;
            const double first = firstShare(equations, w, step);
            for (double lambda = first; lambda >= 0.001 * first; lambda *= 0.5)
            {
#pragma GCC unroll 3
                for (int k = 0; k < 3; ++k)
                    trial[k] = w[k] + lambda * step[k];
                equations.evaluate(trial, r, trialJacobian);
                finiteTrial = std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]);
                if (!finiteTrial) continue;
                if (withinResidual(r)) converged = true;
                if (converged || limitsSteps<Equations> || halfSquare(r) <= merit + 0.001 * lambda * slope)
                {
                    accepted = true;
                    break;
                }
            }
            if (!finiteTrial)
            {
                equations.evaluate(w, r);
                return false;
            }
            const Vector3 previous = w;
            w = trial;
            j = trialJacobian;
            evaluatedAtW = true;
            ++iterations;
            if (accepted && !converged) converged = withinStep(w, previous);
        }
        return converged;
    }

    template <typename Equations>
    static constexpr bool limitsSteps = requires(const Equations& e, const Vector3& v)
    {
        e.stepShare(v, v);
    };

    template <typename Equations>
    static constexpr bool takesShortSteps = requires(Equations& e, const Vector3& v)
    {
        e.takesUnevaluated(v);
    };

    template <typename Equations>
    static double firstShare(Equations& equations, const Vector3& w, const Vector3& step)
    {
        if constexpr (limitsSteps<Equations>)
            return equations.stepShare(w, step);
        else
            return 1.0;
    }

    bool withinResidual(const Vector3& r) const
    {
        return std::abs(r[0]) < residualTolerance && std::abs(r[1]) < residualTolerance &&
               std::abs(r[2]) < residualTolerance;
    }

    bool withinStep(const Vector3& w, const Vector3& previous) const
    {
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k)
            if (!(std::abs(w[k] - previous[k]) < std::max(relativeStepTolerance * std::abs(w[k]), absoluteStepTolerance)))
                return false;
        return true;
    }

    static double halfSquare(const Vector3& r) { return 0.5 * (r[0] * r[0] + r[1] * r[1] + r[2] * r[2]); }
};

} // namespace QN::ZRB::TK
