#pragma once

#include "dsp/amps/framework/PushPullCircuitSolver.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The five port currents of a push-pull circuit (the layout of PushPullCircuitSolver) for one sample in
// single precision, from a prediction of the two tube currents that lands close to the solution: the
// diodes exactly for their conduction pattern, the tubes by full Newton steps on a law that gives its
// gradient. Everything a sample needs is made in prepare from the exact solver's conduction patterns, so a
// sample is a few dozen multiply-adds, two law evaluations at most and no branch but the patterns'. A
// sample whose steps do not settle is reported as not solved: the owner then solves it exactly. Single
// precision holds a current of the circuit's size to a few nanoamperes, far below the tolerances.
template <int Ports> class PredictedPushPullSolver
{
public:
    using Voltages = std::array<float, Ports>;
    using Currents = std::array<float, 5>;

    // The patterns from the exact solver prepared for the port matrix K, and its layout.
    void prepare(const PushPullCircuitSolver<Ports>& exact, const PushPullCircuitLayout& layout,
                 const std::array<double, Ports * 5>& K)
    {
        tubeColumns = layout.tubeColumns;
        diodeColumns = layout.diodeColumns;
        tolerance = {float(layout.tolerance[0]), float(layout.tolerance[1])};
        weight = float(layout.weight);
        for (int r = 0; r < Ports; ++r)
        {
            for (int b = 0; b < 2; ++b)
                kTube[size_t(r)][size_t(b)] = float(K[size_t(r * 5 + layout.tubeColumns[b])]);
            for (int d = 0; d < 3; ++d)
                kDiode[size_t(r)][size_t(d)] = float(K[size_t(r * 5 + layout.diodeColumns[d])]);
        }
        for (int d = 0; d < 3; ++d)
            for (int b = 0; b < 2; ++b)
                diodeFromTubes[size_t(d)][size_t(b)] =
                    float(K[size_t(layout.diodeRows[d] * 5 + layout.tubeColumns[b])]);
        diodeRows = layout.diodeRows;
        for (unsigned mask = 0; mask < 8; ++mask)
        {
            const auto& from = exact.diodePattern(mask);
            Pattern& pattern = patterns[mask];
            pattern.solvable = mask == 0 || from.solvable;
            for (int r = 0; r < Ports; ++r)
                for (int b = 0; b < 2; ++b)
                    pattern.portSlope[size_t(r)][size_t(b)] = float(from.portSlope[size_t(r)][size_t(b)]);
            // The currents from the diode port voltages w of no diode current, and the diodes' voltages
            // with those currents flowing: (I + K_dd inverse) w.
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                    pattern.fromW[size_t(d)][size_t(e)] =
                        mask != 0 && (mask >> e & 1u) != 0 ? from.inverse[size_t(d)][size_t(e)] : 0.0f;
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                {
                    double sum = d == e ? 1.0 : 0.0;
                    for (int f = 0; f < 3; ++f)
                        sum += K[size_t(layout.diodeRows[d] * 5 + layout.diodeColumns[f])] *
                               double(pattern.fromW[size_t(f)][size_t(e)]);
                    pattern.check[size_t(d)][size_t(e)] = float(sum);
                }
        }
    }

    // How far the full steps go: Newton steps at most, and how often each may be halved to lower the merit
    // (none: the steps end where a full step does not lower it).
    struct Steps
    {
        int newton = 4;
        int halvings = 0;
    };

    // The currents at open port voltages p from the prediction `start`, the diodes trying `pattern` first
    // (updated to the one found). Newton steps, each with one evaluation of the laws, while they (or their
    // halvings, where `steps` allows them) lower the merit; a step shorter than `shortStep` for both tubes
    // is taken without evaluating the laws again, as PushPullCircuitSolver::solveFromPrediction does, but
    // for one from a halved step's end, where the law bends too sharply for that. False (and nothing
    // written) when the steps do not settle.
    template <typename Tubes>
    [[gnu::always_inline]] bool
    solve(const Voltages& p, const Tubes& tubes, const std::array<float, 2>& start,
          const std::array<float, 2>& shortStep, unsigned& pattern, Currents& i, Steps steps = {}) const
    {
        std::array<float, 2> tube;
        std::array<float, 3> diode;
        if (!solve(p, tubes, start, shortStep, pattern, tube, diode, steps)) return false;
        for (int b = 0; b < 2; ++b)
            i[size_t(tubeColumns[b])] = tube[size_t(b)];
        for (int d = 0; d < 3; ++d)
            i[size_t(diodeColumns[d])] = diode[size_t(d)];
        return true;
    }

    // The same with the tube and the diode currents apart, each in the layout's order: a caller whose
    // columns are constants places them itself, and the currents stay in registers.
    template <typename Tubes>
    [[gnu::always_inline]] bool
    solve(const Voltages& p, const Tubes& tubes, const std::array<float, 2>& start,
          const std::array<float, 2>& shortStep, unsigned& pattern, std::array<float, 2>& tube,
          std::array<float, 3>& diode, Steps steps = {}) const
    {
        Point point = evaluate(p, start[0], start[1], tubes, pattern);
        bool whole = true; // the point is the start or the end of a whole step
        for (int s = 0; s < steps.newton; ++s)
        {
            const std::array<float, 2> step = newtonStep<Tubes>(point);
            if (!(std::isfinite(step[0]) && std::isfinite(step[1]))) break;
            if (whole && std::abs(step[0]) < shortStep[0] && std::abs(step[1]) < shortStep[1])
            {
                point.tube[0] += step[0];
                point.tube[1] += step[1];
                solveDiodes(p, point, point.pattern);
                point.converged = true;
                break;
            }
            const float length = lowerAlong(p, tubes, step, steps.halvings, point);
            if (length == 0.0f || point.converged) break;
            whole = length == 1.0f;
        }
        if (!point.converged) return false;
        tube = point.tube;
        diode = point.diode;
        pattern = point.pattern;
        return true;
    }

protected:
    struct Pattern
    {
        bool solvable = false;
        std::array<std::array<float, 3>, 3> fromW{}, check{};
        std::array<std::array<float, 2>, Ports> portSlope{};
    };

    struct Point
    {
        std::array<float, 2> tube;
        std::array<float, 3> diode;
        TubeCurrents<Ports, float> law;
        float merit;
        std::array<float, 2> residual;
        bool converged;
        unsigned pattern;
    };

    // The first of the step and its halvings (at most `halvings` of them) that lowers the merit, taken into
    // `point`; returns its length in steps, 0 (the point kept) when none does.
    template <typename Tubes>
    [[gnu::always_inline]] float lowerAlong(const Voltages& p, const Tubes& tubes,
                                            const std::array<float, 2>& step, int halvings,
                                            Point& point) const
    {
        float length = 1.0f;
        for (int h = 0; h <= halvings; ++h, length *= 0.5f)
        {
            const Point trial = evaluate(p, point.tube[0] + length * step[0],
                                         point.tube[1] + length * step[1], tubes, point.pattern);
            if (std::isfinite(trial.merit) && trial.merit < point.merit)
            {
                point = trial;
                return length;
            }
        }
        return 0.0f;
    }

    // The diode currents for the point's tube currents: the first pattern (`preferred`, then none, each
    // alone, each pair, all three) whose currents agree with the diodes' directions, the last taken anyway.
    [[gnu::always_inline]] void solveDiodes(const Voltages& p, Point& point, unsigned preferred) const
    {
        const float iA = point.tube[0], iB = point.tube[1];
        std::array<float, 3> w;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            w[size_t(d)] = p[size_t(diodeRows[d])] + diodeFromTubes[size_t(d)][0] * iA +
                           diodeFromTubes[size_t(d)][1] * iB;
        point.pattern = 0;
        point.diode = {};
        if (w[0] <= 0.0f && w[1] <= 0.0f && w[2] <= 0.0f) return;
        if (preferred != 0 && conductsAs(w, preferred, point, false)) return;
        constexpr unsigned order[7] = {1u, 2u, 4u, 3u, 5u, 6u, 7u};
        for (unsigned mask : order)
            if (conductsAs(w, mask, point, mask == 7u)) return;
    }

    [[gnu::always_inline]] bool conductsAs(const std::array<float, 3>& w, unsigned mask, Point& point,
                                           bool anyway) const
    {
        const Pattern& pattern = patterns[mask];
        if (!pattern.solvable) return false;
        bool accepted = true;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
        {
            const float v = pattern.check[size_t(d)][0] * w[0] + pattern.check[size_t(d)][1] * w[1] +
                            pattern.check[size_t(d)][2] * w[2];
            accepted = accepted && ((mask >> d & 1u) != 0 ? v > 0.0f : v <= 0.0f);
        }
        if (!accepted && !anyway) return false;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            point.diode[size_t(d)] = pattern.fromW[size_t(d)][0] * w[0] +
                                               pattern.fromW[size_t(d)][1] * w[1] +
                                               pattern.fromW[size_t(d)][2] * w[2];
        point.pattern = mask;
        return true;
    }

    template <typename Tubes>
    [[gnu::always_inline]] Point evaluate(const Voltages& p, float iA, float iB, const Tubes& tubes,
                                          unsigned preferred) const
    {
        Point point;
        point.tube = {iA, iB};
        solveDiodes(p, point, preferred);
        // The port voltages: the tubes' terms, and the diodes' while any conducts.
        Voltages v;
#pragma GCC unroll 16
        for (int r = 0; r < Ports; ++r)
            v[size_t(r)] = p[size_t(r)] + kTube[size_t(r)][0] * iA + kTube[size_t(r)][1] * iB;
        if (point.pattern != 0)
#pragma GCC unroll 16
            for (int r = 0; r < Ports; ++r)
#pragma GCC unroll 4
                for (int d = 0; d < 3; ++d)
                    v[size_t(r)] += kDiode[size_t(r)][size_t(d)] * point.diode[size_t(d)];
        point.law = tubes(v);
        point.residual = {point.law.f[0] - iA, point.law.f[1] - iB};
        const float r1 = point.residual[0], r3 = point.residual[1];
        point.merit = 0.5f * (r3 * r3 + weight * r1 * r1);
        point.converged = std::abs(r1) < tolerance[0] && std::abs(r3) < tolerance[1];
        return point;
    }

    // The full Newton step of the tube currents, the Jacobian from the point's pattern's port slopes over
    // the port rows each law reads (Tubes::lawRows, three for each tube, where the law names them).
    template <typename Tubes> [[gnu::always_inline]] std::array<float, 2> newtonStep(const Point& point) const
    {
        const NewtonStep step = newtonParts<Tubes>(point);
        const float inverse = 1.0f / step.determinant;
        return {step.numerator[0] * inverse, step.numerator[1] * inverse};
    }

    // The same as numerators over the Jacobian's determinant, for an owner that divides its own way.
    struct NewtonStep
    {
        std::array<float, 2> numerator;
        float determinant;
    };
    template <typename Tubes> [[gnu::always_inline]] NewtonStep newtonParts(const Point& point) const
    {
        const auto& slope = patterns[point.pattern].portSlope;
        std::array<std::array<float, 2>, 2> j{{{-1.0f, 0.0f}, {0.0f, -1.0f}}};
        const auto add = [&](int a, int r) __attribute__((always_inline))
        {
#pragma GCC unroll 2
            for (int b = 0; b < 2; ++b)
                j[size_t(a)][size_t(b)] += point.law.gradient[size_t(a)][size_t(r)] * slope[size_t(r)][size_t(b)];
        };
        if constexpr (requires { Tubes::lawRows; })
        {
#pragma GCC unroll 2
            for (int a = 0; a < 2; ++a)
#pragma GCC unroll 3
                for (int q = 0; q < 3; ++q)
                    add(a, Tubes::lawRows[size_t(a)][size_t(q)]);
        }
        else
#pragma GCC unroll 16
            for (int r = 0; r < Ports; ++r)
                for (int a = 0; a < 2; ++a)
                    add(a, r);
        const float r1 = point.residual[0], r3 = point.residual[1];
        return {{j[0][1] * r3 - j[1][1] * r1, j[1][0] * r1 - j[0][0] * r3},
                j[0][0] * j[1][1] - j[0][1] * j[1][0]};
    }

    std::array<int, 2> tubeColumns{};
    std::array<int, 3> diodeColumns{}, diodeRows{};
    std::array<float, 2> tolerance{};
    float weight = 1.0f;
    std::array<std::array<float, 2>, Ports> kTube{};  // K's tube columns
    std::array<std::array<float, 3>, Ports> kDiode{}; // and its diode columns
    std::array<std::array<float, 2>, 3> diodeFromTubes{};
    std::array<Pattern, 8> patterns{};
};

} // namespace QN::ZRB::FX::VN3
