#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace QN::ZRB::FX::VN3
{

// The tube currents a power stage's laws give at a set of port voltages, with their gradients over the
// port voltages: entry 0 is the current of the first tube's column, entry 1 that of the second's.
template <int Ports, typename Real = double> struct TubeCurrents
{
    std::array<Real, 2> f{};
    std::array<std::array<Real, Ports>, 2> gradient{};
};

// Where a push-pull circuit's five port currents sit and how they are solved: three diodes (a current
// flows only while its port voltage is positive, through a fixed resistance) and two tubes. The tube
// residuals (law minus current) converge below their tolerances; the merit of a trial is
// (r2^2 + weight r1^2) / 2.
struct PushPullCircuitLayout
{
    std::array<int, 3> diodeRows;    // the port voltage across each diode
    std::array<int, 3> diodeColumns; // the current column of each diode
    std::array<int, 2> tubeColumns;  // the current column of each tube
    std::array<double, 3> diodeResistance;
    std::array<double, 2> tolerance;
    double weight;
};

// Solves the five port currents of a push-pull circuit for one sample, given its open-circuit port
// voltages vOpen and its port matrix K (v = vOpen + K i, Ports rows of five currents): the three diodes
// exactly for each conduction pattern, the two tubes by a damped Newton iteration from the previous
// sample's tube currents. prepare(K) makes the diode patterns after every discretisation.
template <int Ports> class PushPullCircuitSolver
{
public:
    using Voltages = std::array<double, Ports>;
    using Matrix = std::array<double, Ports * 5>;

    // A trial of the tube currents with what follows from it (every field written by an evaluation, so
    // none is cleared before).
    struct Point
    {
        std::array<double, 5> i;
        std::array<std::array<double, 2>, 3> sensitivity; // of each diode current to each tube's
        Voltages v;
        struct
        {
            std::array<double, 2> f;
            std::array<std::array<double, Ports>, 2> gradient;
        } law; // the laws' TubeCurrents at v
        std::array<double, 2> residual;
        double merit;
        bool converged;
        unsigned pattern; // the diodes' conduction pattern
    };

    // A conduction pattern of the diodes as prepare() made it.
    struct DiodePattern
    {
        bool solvable = false;
        std::array<std::array<double, 3>, 3> inverse{};
        std::array<std::array<double, 2>, 3> sensitivity{};
        std::array<std::array<double, 2>, Ports> portSlope{}; // of each port voltage to each tube's current
    };

    explicit PushPullCircuitSolver(const PushPullCircuitLayout& layout) : layout(layout) {}

    const DiodePattern& diodePattern(unsigned mask) const { return patterns[mask & 7u]; }

    void setDiodeResistance(const std::array<double, 3>& resistance) { layout.diodeResistance = resistance; }

    // A conduction pattern of the diodes (bit d for diode d): (R - K_SS)^-1 over the conducting diodes
    // (identity rows for the others) and the conducting currents' sensitivities to the tube currents.
    // They depend on K alone, so they are made once per discretisation.
    template <typename PortMatrix> void prepare(const PortMatrix& K)
    {
        for (int r = 0; r < Ports; ++r)
            for (int b = 0; b < 2; ++b)
                patterns[0].portSlope[size_t(r)][size_t(b)] = K[r * 5 + layout.tubeColumns[b]];
        for (unsigned mask = 1; mask < 8; ++mask)
        {
            std::array<std::array<double, 3>, 3> m{};
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e)
                {
                    const double kde =
                        conducts(mask, e) ? K[layout.diodeRows[d] * 5 + layout.diodeColumns[e]] : 0.0;
                    m[d][e] = conducts(mask, d) ? (d == e ? layout.diodeResistance[d] : 0.0) - kde
                                                : (d == e ? 1.0 : 0.0);
                }
            DiodePattern& pattern = patterns[mask];
            pattern.solvable = invert3(m, pattern.inverse);
            for (int d = 0; d < 3; ++d)
                for (int b = 0; b < 2; ++b)
                {
                    double sum = 0.0;
                    for (int e = 0; e < 3; ++e)
                        if (conducts(mask, e))
                            sum += pattern.inverse[d][e] * K[layout.diodeRows[e] * 5 + layout.tubeColumns[b]];
                    pattern.sensitivity[d][b] = conducts(mask, d) ? sum : 0.0;
                }
            for (int r = 0; r < Ports; ++r)
                for (int b = 0; b < 2; ++b)
                {
                    double slope = K[r * 5 + layout.tubeColumns[b]];
                    for (int d = 0; d < 3; ++d)
                        slope += K[r * 5 + layout.diodeColumns[d]] * pattern.sensitivity[d][b];
                    pattern.portSlope[size_t(r)][size_t(b)] = slope;
                }
        }
    }

    // One sample of a circuit model's stepper at inputs u: the prediction, the five port currents solved
    // from the previous sample's tube currents, the state completed. Writes the output into y and returns
    // true, or returns false when the state left the numbers (the owner then returns to its rest).
    template <typename Stepper, typename Tubes>
    bool step(Stepper& s, const std::array<double, 4>& u, const Tubes& tubes, double& y) const
    {
        return stepWith(s, u, y,
                        [&](const Voltages& vOpen)
                        { return solve(s.k, vOpen, s.i[layout.tubeColumns[0]], s.i[layout.tubeColumns[1]], tubes); });
    }

    // One sample as step() does, the currents solved by solveFromPrediction from `start` (the diodes
    // trying `pattern` first, which is updated). Returns false when the state left the numbers.
    template <typename Stepper, typename Tubes>
    bool stepFromPrediction(Stepper& s, const std::array<double, 4>& u, const Tubes& tubes,
                            const std::array<double, 2>& start, const std::array<double, 2>& shortStep, int restarts,
                            unsigned& pattern, double& y) const
    {
        return stepWith(s, u, y,
                        [&](const Voltages& vOpen)
                        {
                            const Point point =
                                solveFromPrediction(s.k, vOpen, tubes, start, shortStep, restarts, pattern);
                            pattern = point.pattern;
                            return point;
                        });
    }

    // The currents at open port voltages vOpen from a prediction `start` of the tube currents that lands
    // close to the solution. Full Newton steps from there, each with one evaluation of the laws, while they
    // lower the merit; a step shorter than `shortStep` for both tubes is taken without evaluating the laws
    // again (what is left of the residual is of the order of the step's square, a small fraction of the
    // tolerances), even from a point within them, so that what the prediction missed is not kept (the
    // point's voltages and laws are then those of where it was evaluated). A step that does not lower the
    // merit hands over to the damped iteration, which starts again from where it ended up to `restarts`
    // times. The diodes try the conduction pattern `preferred` (the last sample's) first.
    template <typename Tubes>
    Point solveFromPrediction(const Matrix& K, const Voltages& vOpen, const Tubes& tubes,
                              const std::array<double, 2>& start, const std::array<double, 2>& shortStep,
                              int restarts, unsigned preferred) const
    {
        constexpr int fullSteps = 4;
        const int a = layout.tubeColumns[0], b = layout.tubeColumns[1];
        Point point = evaluate(K, vOpen, start[0], start[1], tubes, preferred);
        for (int k = 0; k < fullSteps; ++k)
        {
            const std::array<double, 2> step = newtonStep(point);
            if (!(std::isfinite(step[0]) && std::isfinite(step[1]))) break;
            if (std::abs(step[0]) < shortStep[0] && std::abs(step[1]) < shortStep[1])
            {
                point.i[size_t(a)] += step[0];
                point.i[size_t(b)] += step[1];
                solveDiodes(K, vOpen, point, point.pattern);
                point.converged = true;
                return point;
            }
            Point trial =
                evaluate(K, vOpen, point.i[a] + step[0], point.i[b] + step[1], tubes, point.pattern);
            if (!(std::isfinite(trial.merit) && trial.merit < point.merit)) break;
            point = trial;
        }
        if (point.converged) return point;
        point = iterate(K, vOpen, point, tubes);
        for (int r = 0; r < restarts && !point.converged; ++r)
            point = solve(K, vOpen, point.i[a], point.i[b], tubes);
        return point;
    }

    // The damped Newton iteration on the two tube currents from (iA, iB); tubes(v) gives the laws at the
    // port voltages v. Every accepted point is finite, so a failed step keeps the last good iterate.
    template <typename Tubes>
    Point solve(const Matrix& K, const Voltages& vOpen, double iA, double iB, const Tubes& tubes) const
    {
        return iterate(K, vOpen, evaluate(K, vOpen, iA, iB, tubes), tubes);
    }

private:
    // One sample of the stepper: the prediction, the port currents `solveAt`(open port voltages) gives, the
    // state completed; false when the state left the numbers.
    template <typename Stepper, typename SolveAt>
    static bool stepWith(Stepper& s, const std::array<double, 4>& u, double& y, SolveAt solveAt)
    {
        std::array<double, std::tuple_size_v<decltype(s.z)>> next;
        Voltages vOpen;
        s.predict(u, next, vOpen);
        const Point point = solveAt(vOpen);
        std::copy(point.i.begin(), point.i.end(), s.i.begin());
        y = s.complete(next, u);
        double check = y;
        for (double value : s.z)
            check += value;
        return std::isfinite(check);
    }

    // The damped Newton iteration from an evaluated point.
    template <typename Tubes>
    Point iterate(const Matrix& K, const Voltages& vOpen, Point current, const Tubes& tubes) const
    {
        const int a = layout.tubeColumns[0], b = layout.tubeColumns[1];
        for (int iteration = 0; iteration < 50 && !current.converged; ++iteration)
        {
            const auto j = jacobian(K, current);
            const double det = j[0][0] * j[1][1] - j[0][1] * j[1][0];
            if (det == 0.0 || !std::isfinite(det)) break;
            const double r1 = current.residual[0], r3 = current.residual[1];
            const double step1 = -(j[1][1] * r1 - j[0][1] * r3) / det;
            const double step3 = -(j[0][0] * r3 - j[1][0] * r1) / det;
            const double slope = r3 * (j[1][0] * step1 + j[1][1] * step3) +
                                 layout.weight * r1 * (j[0][0] * step1 + j[0][1] * step3);
            double lambda = 1.0;
            bool stalled = false;
            Point trial;
            for (;;)
            {
                trial =
                    evaluate(K, vOpen, current.i[a] + lambda * step1, current.i[b] + lambda * step3, tubes);
                const bool finite = std::isfinite(trial.merit);
                if (finite && (trial.converged || trial.merit <= current.merit + 0.001 * lambda * slope))
                    break;
                if (lambda * 0.5 < 0.001)
                {
                    stalled = true;
                    break;
                }
                lambda *= 0.5;
            }
            if (!std::isfinite(trial.merit)) break;
            const double change1 = trial.i[a] - current.i[a], change3 = trial.i[b] - current.i[b];
            current = trial;
            if (current.converged) break;
            if (!stalled &&
                std::abs(change1) < std::max(0.001 * std::abs(current.i[a]), layout.tolerance[0]) &&
                std::abs(change3) < std::max(0.001 * std::abs(current.i[b]), layout.tolerance[1]))
                break;
        }
        return current;
    }

    // The full Newton step of the tube currents from an evaluated point, its Jacobian from the point's
    // conduction pattern's port slopes.
    std::array<double, 2> newtonStep(const Point& point) const
    {
        const auto& slope = patterns[point.pattern].portSlope;
        std::array<std::array<double, 2>, 2> j{{{-1.0, 0.0}, {0.0, -1.0}}};
        for (int r = 0; r < Ports; ++r)
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    j[a][b] += point.law.gradient[a][r] * slope[size_t(r)][size_t(b)];
        const double inverse = 1.0 / (j[0][0] * j[1][1] - j[0][1] * j[1][0]);
        const double r1 = point.residual[0], r3 = point.residual[1];
        return {(j[0][1] * r3 - j[1][1] * r1) * inverse, (j[1][0] * r1 - j[0][0] * r3) * inverse};
    }

    static bool conducts(unsigned mask, int d) { return (mask >> d & 1u) != 0; }

    static double k(const Matrix& K, int row, int col) { return K[size_t(row * 5 + col)]; }

    // The diode currents for given tube currents: the first conduction pattern (`preferred` when it is one,
    // then none; each alone; each pair; all three) whose currents agree with the diodes' directions, and
    // their sensitivities.
    void solveDiodes(const Matrix& K, const Voltages& vOpen, Point& point, unsigned preferred = 0) const
    {
        std::array<double, 3> w;
        for (int d = 0; d < 3; ++d)
        {
            const int r = layout.diodeRows[d];
            w[d] = vOpen[r] + k(K, r, layout.tubeColumns[0]) * point.i[layout.tubeColumns[0]] +
                   k(K, r, layout.tubeColumns[1]) * point.i[layout.tubeColumns[1]];
        }
        for (int d = 0; d < 3; ++d)
            point.i[size_t(layout.diodeColumns[d])] = 0.0;
        point.sensitivity = {};
        point.pattern = 0;
        if (w[0] <= 0.0 && w[1] <= 0.0 && w[2] <= 0.0) return;
        if (preferred != 0 && conductsAs(K, w, preferred, point, false)) return;
        constexpr unsigned order[7] = {1u, 2u, 4u, 3u, 5u, 6u, 7u};
        for (unsigned mask : order)
            if (conductsAs(K, w, mask, point, mask == 7u)) return;
    }

    // Whether the diodes conduct as pattern `mask` at the diode port voltages w of no diode current (or it
    // is taken `anyway`, the last resort); if so their currents are written.
    bool conductsAs(const Matrix& K, const std::array<double, 3>& w, unsigned mask, Point& point,
                    bool anyway) const
    {
        const DiodePattern& pattern = patterns[mask];
        if (!pattern.solvable) return false;
        std::array<double, 3> current{};
        for (int d = 0; d < 3; ++d)
            for (int e = 0; e < 3; ++e)
                if (conducts(mask, e)) current[d] += pattern.inverse[d][e] * w[e];
        bool accepted = true;
        for (int d = 0; d < 3 && accepted; ++d)
        {
            double v = w[d];
            for (int e = 0; e < 3; ++e)
                if (conducts(mask, e)) v += k(K, layout.diodeRows[d], layout.diodeColumns[e]) * current[e];
            accepted = conducts(mask, d) ? v > 0.0 : v <= 0.0;
        }
        if (!accepted && !anyway) return false;
        for (int d = 0; d < 3; ++d)
            point.i[size_t(layout.diodeColumns[d])] = current[d];
        point.sensitivity = pattern.sensitivity;
        point.pattern = mask;
        return true;
    }

    // Inverts a 3 x 3 matrix by its adjugate; false (and nothing written) when the determinant is zero or
    // not finite.
    static bool invert3(const std::array<std::array<double, 3>, 3>& m,
                        std::array<std::array<double, 3>, 3>& out)
    {
        const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
        const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
        const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
        const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
        if (det == 0.0 || !std::isfinite(det)) return false;
        const double g = 1.0 / det;
        out[0] = {c00 * g, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * g,
                  (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * g};
        out[1] = {c01 * g, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * g,
                  (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * g};
        out[2] = {c02 * g, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * g,
                  (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * g};
        return true;
    }

    template <typename Tubes>
    Point evaluate(const Matrix& K, const Voltages& vOpen, double iA, double iB, const Tubes& tubes,
                   unsigned preferred = 0) const
    {
        Point point;
        point.i[size_t(layout.tubeColumns[0])] = iA;
        point.i[size_t(layout.tubeColumns[1])] = iB;
        solveDiodes(K, vOpen, point, preferred);
        for (int r = 0; r < Ports; ++r)
        {
            double v = vOpen[r];
            for (int c = 0; c < 5; ++c)
                v += k(K, r, c) * point.i[size_t(c)];
            point.v[r] = v;
        }
        const TubeCurrents<Ports> law = tubes(point.v);
        // Entry by entry, so that an inlined law's values go straight into the point.
#pragma GCC unroll 16
        for (int t = 0; t < 2; ++t)
        {
            point.law.f[size_t(t)] = law.f[size_t(t)];
#pragma GCC unroll 16
            for (int r = 0; r < Ports; ++r)
                point.law.gradient[size_t(t)][size_t(r)] = law.gradient[size_t(t)][size_t(r)];
        }
        point.residual = {point.law.f[0] - iA, point.law.f[1] - iB};
        const double r1 = point.residual[0], r3 = point.residual[1];
        point.merit = 0.5 * (r3 * r3 + layout.weight * r1 * r1);
        point.converged = std::abs(r1) < layout.tolerance[0] && std::abs(r3) < layout.tolerance[1];
        return point;
    }

    // d(f - i)/di for the two tube currents: each law's gradient times the port voltages' total
    // derivatives, through K and the conducting diodes' sensitivities.
    std::array<std::array<double, 2>, 2> jacobian(const Matrix& K, const Point& point) const
    {
        std::array<std::array<double, 2>, 2> j{};
        for (int b = 0; b < 2; ++b)
            for (int r = 0; r < Ports; ++r)
            {
                double dv = k(K, r, layout.tubeColumns[b]);
                for (int d = 0; d < 3; ++d)
                    dv += k(K, r, layout.diodeColumns[d]) * point.sensitivity[d][b];
                for (int a = 0; a < 2; ++a)
                    j[a][b] += point.law.gradient[a][r] * dv;
            }
        j[0][0] -= 1.0;
        j[1][1] -= 1.0;
        return j;
    }

    PushPullCircuitLayout layout;
    std::array<DiodePattern, 8> patterns{};
};

} // namespace QN::ZRB::FX::VN3
