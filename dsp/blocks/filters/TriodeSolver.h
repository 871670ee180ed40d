#pragma once

// The solvers built on the law carry their currents in wide vectors, always inlined: the by-value ABI
// note on those, which this header turns off, never applies.
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The currents of one triode at its grid-cathode and plate-cathode voltages with their slopes, as a
// Newton solve of a triode stage needs them.
struct TriodeCurrents
{
    double grid = 0.0, plate = 0.0;
    double gridPerVgk = 0.0;    // dIg/dVgk (Ig does not depend on Vpk)
    double cathodePerVgk = 0.0; // dIk/dVgk
    double cathodePerVpk = 0.0; // dIk/dVpk
};

// The triode law of the preamp stages, evaluated through three tables:
//   Ig = 3.263e-4 (softplus(11.99 Vgk) / 11.99)^1.156 + Ig0,
//   Ik = 1.371e-3 (softplus(4.56 (Vgk + Vpk / 86.9)) / 4.56)^1.349,   Ip = Ik - Ig.
// The tables are read by straight pieces, so each lookup also gives the slope of the piece it falls on
// (the end slope outside the table). Built once when its owner is prepared; read on the audio thread.
// solve finds the currents of one triode in its circuit.
struct TriodeSolver
{
    static constexpr int points = 2001;
    static constexpr float inverseMu = 0.0115074795f; // 1/86.9
    // The softplus arguments are gridScale Vgk and cathodeScale (Vgk + Vpk / mu); the softplus table spans
    // [-softplusRange, softplusRange] in points - 1 steps.
    static constexpr double gridScale = 11.99, cathodeScale = 4.56;
    static constexpr float softplusRange = 20.0f;
    static constexpr int iterationLimit = 10;
    static constexpr double residualTolerance = 1e-8; // amperes, on both currents
    static constexpr double gridWeight = 6400.0;      // 80^2, of the grid residual in the merit

    bool tablesReady = false;
    TK::RoundedCurveTable softplus;     // log(e^x + 1) over [-20, 20]
    TK::RoundedCurveTable gridPower;    // x^1.156 over [0, 50]
    TK::RoundedCurveTable cathodePower; // x^1.349 over [0, 54.602993]

    void buildTables();
    void releaseTables();

    // The law at (vgk, vpk), both rounded to single precision, with the grid-current offset ig0. Inline,
    // as solvers evaluate it in their innermost loops.
    [[gnu::always_inline]] TriodeCurrents currents(float vgk, float vpk, double ig0) const;

    // The currents i = [Ig, Ip] that solve i = g(vp + K i) for the predicted port voltages vp = [Vgk, Vpk]
    // and the port coupling K (row-major), by damped Newton steps from the value i holds (the previous
    // sample's currents). The merit weighs the grid current's residual by 80^2, as it is that much
    // smaller than the plate current's. Stops when both residuals are below residualTolerance, when a
    // full or damped step moved both currents by less than 0.1 % (or 1e-8 A), or after iterationLimit
    // steps with the last iterate; a step that cannot be formed (a singular Jacobian) keeps i. Returns
    // the number of steps taken.
    int solve(const std::array<double, 2>& vp, const std::array<double, 4>& k, std::array<double, 2>& i,
              double ig0) const;

    // The same from the previous sample's currents, as solve starts, by a shorter road: currents within
    // the tolerance stay; otherwise full Newton steps, each with one evaluation of the law, while they
    // lower the merit, at most three, a step shorter than shortStep on both currents taken without
    // evaluating the law again (what it leaves of the residuals is of the order of its square). Where the
    // steps do not settle, solve finishes from the last point. `settled` tells when a Residual is close
    // enough (by default, converged).
    struct Residual;
    struct Converged;
    template <typename Settled = Converged>
    [[gnu::always_inline]] void solveFromLast(const std::array<double, 2>& vp, const std::array<double, 4>& k,
                                              std::array<double, 2>& i, double ig0,
                                              const std::array<double, 2>& shortStep,
                                              Settled settled = {}) const;

    // F(i) = g(vp + K i) - i, with the law's slopes at that point.
    struct Residual
    {
        double grid = 0.0, plate = 0.0;
        TriodeCurrents law;

        [[gnu::always_inline]] Residual(const TriodeSolver& solver, const std::array<double, 2>& vp,
                                        const std::array<double, 4>& k, const std::array<double, 2>& i, double ig0)
            : law(solver.currents(float(vp[0] + k[0] * i[0] + k[1] * i[1]),
                                  float(vp[1] + k[2] * i[0] + k[3] * i[1]), ig0))
        {
            grid = law.grid - i[0];
            plate = law.plate - i[1];
        }

        bool converged() const { return std::fabs(grid) < residualTolerance && std::fabs(plate) < residualTolerance; }
        double merit() const { return 0.5 * (gridWeight * grid * grid + plate * plate); }
    };
    struct Converged
    {
        bool operator()(const Residual& r) const { return r.converged(); }
    };

    // The Jacobian of F at a residual (Ip = Ik - Ig, and Ig does not depend on Vpk) and the full Newton
    // step d = -J^-1 F.
    struct NewtonStep
    {
        double j00, j01, j10, j11;
        std::array<double, 2> d;

        [[gnu::always_inline]] NewtonStep(const Residual& at, const std::array<double, 4>& k)
        {
            const double a = at.law.gridPerVgk, b = at.law.cathodePerVgk, c = at.law.cathodePerVpk;
            j00 = a * k[0] - 1.0;
            j01 = a * k[1];
            j10 = (b - a) * k[0] + c * k[2];
            j11 = (b - a) * k[1] + c * k[3] - 1.0;
            const double determinant = j00 * j11 - j01 * j10;
            d = {-(j11 * at.grid - j01 * at.plate) / determinant, -(j00 * at.plate - j10 * at.grid) / determinant};
        }
    };
};

inline TriodeCurrents TriodeSolver::currents(float vgk, float vpk, double ig0) const
{
    constexpr double gridGain = 3.263e-4, cathodeGain = 1.371e-3;
    constexpr float inverseGridScale = 0.083402835f, inverseCathodeScale = 0.21929824f;
    double gridSoftSlope = 0.0, cathodeSoftSlope = 0.0, gridPowerSlope = 0.0, cathodePowerSlope = 0.0;
    const float gridArgument = float(gridScale) * vgk;
    const float cathodeArgument = float(cathodeScale) * (vgk + inverseMu * vpk);
    const double eg = softplus.lookupWithSlope(gridArgument, gridSoftSlope) * inverseGridScale;
    const double ep = softplus.lookupWithSlope(cathodeArgument, cathodeSoftSlope) * inverseCathodeScale;
    TriodeCurrents c;
    c.grid = gridGain * gridPower.lookupWithSlope(eg, gridPowerSlope) + ig0;
    const double cathode = cathodeGain * cathodePower.lookupWithSlope(ep, cathodePowerSlope);
    c.plate = cathode - c.grid;
    c.gridPerVgk = gridGain * gridPowerSlope * gridSoftSlope;
    c.cathodePerVgk = cathodeGain * cathodePowerSlope * cathodeSoftSlope;
    c.cathodePerVpk = double(inverseMu) * c.cathodePerVgk;
    return c;
}

template <typename Settled>
inline void TriodeSolver::solveFromLast(const std::array<double, 2>& vp, const std::array<double, 4>& k,
                                        std::array<double, 2>& i, double ig0,
                                        const std::array<double, 2>& shortStep, Settled settled) const
{
    constexpr int fullSteps = 3;
    Residual at(*this, vp, k, i, ig0);
    if (settled(at)) return;
    for (int step = 0; step < fullSteps; ++step)
    {
        const std::array<double, 2> d = NewtonStep(at, k).d;
        if (!std::isfinite(d[0]) || !std::isfinite(d[1])) break;
        const std::array<double, 2> next = {i[0] + d[0], i[1] + d[1]};
        // A short step is the common case (a sample near the last): laid out to fall through.
        if (std::fabs(d[0]) < shortStep[0] && std::fabs(d[1]) < shortStep[1]) [[likely]]
        {
            i = next;
            return;
        }
        const Residual trial(*this, vp, k, next, ig0);
        if (!(trial.merit() < at.merit())) break;
        i = next;
        at = trial;
        if (settled(at)) return;
    }
    solve(vp, k, i, ig0);
}

} // namespace QN::ZRB::FX::VN3
