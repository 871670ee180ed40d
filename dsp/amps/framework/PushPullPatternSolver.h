#pragma once

#include "dsp/amps/framework/PushPullCircuitSolver.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The fast path of a push-pull circuit's per-sample solve (PushPullCircuitLayout, port matrix K: v = p + K i,
// Ports rows of five currents): with the diodes held in one conduction pattern every port voltage is
// affine in the two tube currents, v = base(p) + slope j, so Newton on the tubes' laws needs no diode
// solution per trial. solve() runs it from a prediction of the tube currents and accepts the result only
// when the pattern holds there (each conducting diode forward, each other one reverse); otherwise, or when
// Newton does not settle within a few full steps, it reports failure and the owner solves the sample the
// general way. prepare(K) makes the patterns' tables after every discretisation.
template <int Ports> class PushPullPatternSolver
{
public:
    // tubePorts: the plate, screen and grid port of the first tube, then of the second.
    PushPullPatternSolver(const PushPullCircuitLayout& layout, const std::array<int, 6>& tubePorts)
        : layout(layout), tubePorts(tubePorts)
    {
    }

    void setDiodeResistance(const std::array<double, 3>& resistance) { layout.diodeResistance = resistance; }

    // Per pattern: the conducting diodes' currents i_D = M p_D + S j (M = (R - K_DD)^-1 over the conducting
    // diodes, S = M K_DT), and every port's v = p + H p_D + slope j.
    template <typename PortMatrix> void prepare(const PortMatrix& K)
    {
        const auto k = [&K](int row, int column) { return double(K[row * 5 + column]); };
        for (unsigned mask = 0; mask < 8; ++mask)
        {
            Pattern& pattern = patterns[mask];
            std::array<std::array<double, 3>, 3> m{};
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                    m[d][e] = !conducts(mask, d)  ? (d == e ? 1.0 : 0.0)
                              : conducts(mask, e) ? (d == e ? layout.diodeResistance[d] : 0.0) -
                                                        k(layout.diodeRows[d], layout.diodeColumns[e])
                                                  : 0.0;
            std::array<std::array<double, 3>, 3> inverse{};
            pattern.solvable = invert3(m, inverse);
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                    pattern.diodeFromOpen[d][e] =
                        conducts(mask, d) && conducts(mask, e) ? inverse[d][e] : 0.0;
            for (int d = 0; d < 3; ++d)
                for (int b = 0; b < 2; ++b)
                {
                    double sum = 0.0;
                    for (int e = 0; e < 3; ++e)
                        sum += pattern.diodeFromOpen[d][e] * k(layout.diodeRows[e], layout.tubeColumns[b]);
                    pattern.diodeFromTube[d][b] = sum;
                }
            for (int r = 0; r < Ports; ++r)
            {
                for (int e = 0; e < 3; ++e)
                {
                    double sum = 0.0;
                    for (int d = 0; d < 3; ++d)
                        sum += k(r, layout.diodeColumns[d]) * pattern.diodeFromOpen[d][e];
                    pattern.portFromOpen[size_t(r)][size_t(e)] = sum;
                }
                for (int b = 0; b < 2; ++b)
                {
                    double sum = k(r, layout.tubeColumns[b]);
                    for (int d = 0; d < 3; ++d)
                        sum += k(r, layout.diodeColumns[d]) * pattern.diodeFromTube[d][b];
                    pattern.slope[size_t(r)][size_t(b)] = sum;
                }
            }
            for (int q = 0; q < 6; ++q)
                pattern.tubeSlope[size_t(q)] = pattern.slope[size_t(tubePorts[size_t(q)])];
        }
    }

    // The five port currents at open port voltages p with the diodes in `pattern`, Newton on the tubes from
    // `start`: full steps while the merit falls, a step shorter than `shortStep` for both tubes taken without
    // evaluating the laws again. tube(side, plate, screen, grid, gradient) gives a side's current and its
    // gradient over the three voltages. Writes the currents and returns true when it settles and the
    // pattern holds.
    template <typename Real, typename Tube>
    bool solve(const std::array<Real, Ports>& p, const Tube& tube, const std::array<double, 2>& start,
               const std::array<double, 2>& shortStep, unsigned pattern,
               std::array<double, 5>& currents) const
    {
        constexpr int fullSteps = 4;
        const Pattern& at = patterns[pattern & 7u];
        if (!at.solvable) return false;
        std::array<double, 3> open;
        for (int e = 0; e < 3; ++e)
            open[size_t(e)] = double(p[size_t(layout.diodeRows[e])]);
        // The tubes' six voltages at no tube current, each side's plate, screen and grid (with every diode
        // blocking, the open voltages themselves).
        std::array<double, 6> base;
#pragma GCC unroll 8
        for (int q = 0; q < 6; ++q)
            base[size_t(q)] = double(p[size_t(tubePorts[size_t(q)])]);
        if (pattern != 0)
#pragma GCC unroll 8
            for (int q = 0; q < 6; ++q)
            {
                const auto& h = at.portFromOpen[size_t(tubePorts[size_t(q)])];
                base[size_t(q)] += h[0] * open[0] + h[1] * open[1] + h[2] * open[2];
            }
        std::array<double, 2> j = start;
        double merit = 0.0;
        for (int step = 0; step < fullSteps; ++step)
        {
            std::array<double, 2> f;
            std::array<std::array<double, 3>, 2> gradient;
#pragma GCC unroll 2
            for (int side = 0; side < 2; ++side)
            {
                std::array<double, 3> v;
#pragma GCC unroll 4
                for (int k = 0; k < 3; ++k)
                {
                    const auto& slope = at.tubeSlope[size_t(3 * side + k)];
                    v[size_t(k)] = base[size_t(3 * side + k)] + slope[0] * j[0] + slope[1] * j[1];
                }
                f[size_t(side)] = tube(side, v[0], v[1], v[2], gradient[size_t(side)]);
            }
            const double r0 = f[0] - j[0], r1 = f[1] - j[1];
            const double trialMerit = 0.5 * (r1 * r1 + layout.weight * r0 * r0);
            if (!(std::isfinite(trialMerit) && (step == 0 || trialMerit < merit))) return false;
            merit = trialMerit;
            std::array<std::array<double, 2>, 2> jac{{{-1.0, 0.0}, {0.0, -1.0}}};
#pragma GCC unroll 2
            for (int a = 0; a < 2; ++a)
#pragma GCC unroll 4
                for (int k = 0; k < 3; ++k)
                    for (int b = 0; b < 2; ++b)
                        jac[size_t(a)][size_t(b)] +=
                            gradient[size_t(a)][size_t(k)] * at.tubeSlope[size_t(3 * a + k)][size_t(b)];
            const double inverse = 1.0 / (jac[0][0] * jac[1][1] - jac[0][1] * jac[1][0]);
            const std::array<double, 2> d{(jac[0][1] * r1 - jac[1][1] * r0) * inverse,
                                          (jac[1][0] * r0 - jac[0][0] * r1) * inverse};
            if (!(std::isfinite(d[0]) && std::isfinite(d[1]))) return false;
            j = {j[0] + d[0], j[1] + d[1]};
            if (std::abs(d[0]) < shortStep[0] && std::abs(d[1]) < shortStep[1])
                return holds(at, pattern, open, j, currents);
        }
        return false;
    }

private:
    struct Pattern
    {
        bool solvable = false;
        std::array<std::array<double, 3>, 3> diodeFromOpen{};
        std::array<std::array<double, 2>, 3> diodeFromTube{};
        std::array<std::array<double, 3>, Ports> portFromOpen{};
        std::array<std::array<double, 2>, Ports> slope{};
        std::array<std::array<double, 2>, 6> tubeSlope{}; // the slope rows of the tubes' voltages
    };

    static bool conducts(unsigned mask, int d)
    {
        return (mask >> d & 1u) != 0;
    }

    // Whether the pattern holds at tube currents j (a conducting diode's voltage positive, another's not);
    // if so the five currents are written.
    bool holds(const Pattern& at, unsigned pattern, const std::array<double, 3>& open,
               const std::array<double, 2>& j, std::array<double, 5>& currents) const
    {
        for (int d = 0; d < 3; ++d)
        {
            const int r = layout.diodeRows[d];
            const auto& h = at.portFromOpen[size_t(r)];
            double v = open[size_t(d)] + at.slope[size_t(r)][0] * j[0] + at.slope[size_t(r)][1] * j[1];
            if (pattern != 0) v += h[0] * open[0] + h[1] * open[1] + h[2] * open[2];
            if (conducts(pattern, d) ? !(v > 0.0) : v > 0.0) return false;
        }
        for (int d = 0; d < 3; ++d)
            currents[size_t(layout.diodeColumns[d])] =
                pattern == 0 ? 0.0
                             : at.diodeFromOpen[d][0] * open[0] + at.diodeFromOpen[d][1] * open[1] +
                                   at.diodeFromOpen[d][2] * open[2] + at.diodeFromTube[d][0] * j[0] +
                                   at.diodeFromTube[d][1] * j[1];
        currents[size_t(layout.tubeColumns[0])] = j[0];
        currents[size_t(layout.tubeColumns[1])] = j[1];
        return true;
    }

    // Inverts a 3 x 3 matrix by its adjugate; false when the determinant is zero or not finite.
    static bool invert3(const std::array<std::array<double, 3>, 3>& m,
                        std::array<std::array<double, 3>, 3>& out)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
            {
                const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
                out[size_t(r)][size_t(c)] = m[size_t(r1)][size_t(c1)] * m[size_t(r2)][size_t(c2)] -
                                            m[size_t(r1)][size_t(c2)] * m[size_t(r2)][size_t(c1)];
            }
        const double det = m[0][0] * out[0][0] + m[0][1] * out[1][0] + m[0][2] * out[2][0];
        if (det == 0.0 || !std::isfinite(det)) return false;
        for (auto& row : out)
            for (double& value : row)
                value /= det;
        return true;
    }

    PushPullCircuitLayout layout;
    std::array<int, 6> tubePorts;
    std::array<Pattern, 8> patterns{};
};

} // namespace QN::ZRB::FX::VN3
