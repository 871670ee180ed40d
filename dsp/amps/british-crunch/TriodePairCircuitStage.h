#pragma once

#include "dsp/amps/british-crunch/CircuitDcPoint.h"
#include "dsp/amps/british-crunch/PhasedStageRun.h"
#include "dsp/blocks/filters/AdjugateSolve4.h"
#include "dsp/blocks/filters/CarriedCircuitStep.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/ComposedTriodeLaw.h"
#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// Two triodes in one circuit (a stage and the cathode follower it drives, or two stages that share a
// network): N capacitor voltages, the inputs [signal, supply] in volts, the four currents
// [Ig1, Ip1, Ig2, Ip2] and their port voltages [Vgk1, Vpk1, Vgk2, Vpk2]. The owner writes the continuous
// system into `circuit`, discretises it and loads a rest state, as for TriodeCircuitStage; each sample the
// four currents are solved jointly by Newton steps from a prediction: the previous sample's currents moved
// by the step that the previous sample's last Jacobian gives for the change of the predicted port voltages
// (a chord step, in place of a first evaluation of the law). Where that step moves no current by more than
// chordReach short steps (a stage at or near rest), and after a rest is loaded or the circuit redesigned,
// the solve starts from the previous sample's currents. The linear step is carried in vector rows (the next
// sample's free part worked out while this one is solved), built off the audio thread.
template <int N> class TriodePairCircuitStage
{
public:
    using Circuit = TK::CircuitModel<N, 2, 4, 4>;
    using Step = TK::CarriedCircuitStep<N, 2, 4, 4, 0b10>; // the linear step, the supply held
    using Lanes = typename Step::Lanes;
    using Currents = std::array<double, 4>;
    static constexpr double defaultGridOffset = 3.917e-8;
    static constexpr int iterationLimit = 20;

    void allocate()
    {
        circuit.allocate();
        solver.buildTables();
        law.build(solver);
    }
    void release()
    {
        circuit.release();
        solver.releaseTables();
        law.release();
    }
    bool isReady() const { return circuit.isReady() && solver.tablesReady && law.isBuilt(); }
    // The trapezoidal rule at `rate`, with the carried step rebuilt for the supply the stage last ran at.
    bool discretize(double rate)
    {
        const bool done = circuit.discretize(rate);
        coupling = couplingOf(circuit.K);
        kept.reset();
        if (builtSupply) build(*builtSupply);
        return done;
    }

    // The currents i that solve i = g(vp + K i) for the predicted port voltages vp (K row-major, 4 x 4),
    // from the value i holds. The merit weighs the residuals by 100^2, 10^2, 10^2 and 1 (grid 1, plate 1,
    // grid 2, plate 2), as the first triode's grid current is that much smaller than the second plate's.
    // At most iterationLimit steps; a step that cannot be formed (a singular Jacobian) keeps i. Returns the
    // number of steps taken. A finer merit tolerance asks for more of the iteration's steps (a DC point).
    int solve(const std::array<double, 4>& vp, const std::array<double, 16>& k, Currents& i,
              double meritTolerance = defaultMeritTolerance) const
    {
        const Coupling kk = couplingOf(k.data());
        Lanes w = lanesOf(i);
        const Lanes v = lanesOf(vp);
        Point at = evaluate(v, kk, w);
        const int steps = solve(v, kk, w, meritTolerance, at);
        for (int j = 0; j < 4; ++j)
            i[size_t(j)] = w[j];
        return steps;
    }

    // The circuit's DC operating point at the inputs u, from the currents it holds (a close guess); the
    // owner discretises again at its rate.
    void settleAtDc(const std::array<double, 2>& u)
    {
        settleCircuitAtDc(
            circuit, u, [this](const auto& v, const auto& k, auto& i) { solve(v, k, i, dcMeritTolerance); });
    }

    Circuit circuit;
    TriodeSolver solver;
    ComposedTriodeLaw law; // the solver's law in one table per current, read for both triodes at once
    double gridOffset = defaultGridOffset;

private:
    static constexpr double defaultMeritTolerance = 1e-12;
    static constexpr double dcMeritTolerance = 1e-20;
    static constexpr Lanes weights = {10000.0, 100.0, 100.0, 1.0};
    // A tenth of what each weighted residual may hold within the merit tolerance, amperes.
    static constexpr Lanes shortStep = {1e-9, 1e-8, 1e-8, 1e-7};
    // A predicted step within this many short steps on every current leaves the solve to start from the
    // last currents: near rest the stage holds them while they lie within the tolerance.
    static constexpr double chordReach = 30.0;

    // The port coupling K by rows (row-major) and by columns.
    struct Coupling
    {
        std::array<double, 16> rows{};
        std::array<Lanes, 4> columns{};
    };
    static Coupling couplingOf(const double* k)
    {
        Coupling c;
        std::copy_n(k, 16, c.rows.begin());
        for (int q = 0; q < 16; ++q)
            c.columns[size_t(q % 4)][q / 4] = k[q];
        return c;
    }

    // A point of the iteration: each triode's slopes [dIg/dVgk, dIk/dVgk, dIk/dVpk], the residuals and
    // the merit.
    struct Point
    {
        std::array<std::array<double, 3>, 2> slope;
        Lanes residual;
        double merit;
    };

    static Lanes lanesOf(const std::array<double, 4>& a) { return Lanes{a[0], a[1], a[2], a[3]}; }
    [[gnu::always_inline]] static double sumOf(const Lanes& a) { return (a[0] + a[1]) + (a[2] + a[3]); }

    // The same in lanes from the point `at` of i, which ends as the last point evaluated; the first step's
    // line search starts at firstScale of the full step (below 1 where the full step is known to fall short).
    int solve(const Lanes& vp, const Coupling& k, Lanes& i, double meritTolerance, Point& at,
              double firstScale = 1.0) const
    {
        for (int step = 0; step < iterationLimit; ++step)
        {
            if (at.merit < meritTolerance) return step;
            // The full Newton step by the adjugate, as the short road takes it; by elimination with
            // pivoting where that cannot be formed.
            Lanes dl;
            if (!TK::solveLinear4(jacobian(at, k.rows), -at.residual, dl))
            {
                Currents d;
                if (!newtonStep(at, k.rows, d)) return step;
                dl = lanesOf(d);
            }
            // Along the full Newton step the merit's slope is -merit (J d = -r).
            bool stalled = false;
            Lanes next;
            Point trial;
            for (double t = step == 0 ? firstScale : 1.0;; t *= 0.5)
            {
                next = i + t * dl;
                trial = evaluate(vp, k, next);
                if (trial.merit < meritTolerance || 0.5 * trial.merit <= 0.5 * at.merit - 0.001 * t * at.merit)
                    break;
                if (t * 0.5 < 0.001)
                {
                    stalled = true;
                    break;
                }
            }
            const bool settled = !stalled && barelyMoved(i, next);
            i = next;
            at = trial;
            if (at.merit < meritTolerance || settled) return step + 1;
        }
        return iterationLimit;
    }

    // The same from the previous sample's currents, or a prediction, by a shorter road: currents within the
    // tolerance stay; a full Newton step that barely moves them (as solve stops on) or is shorter than
    // shortStep on every current is taken without evaluating the law again, what it leaves of the residuals
    // being of the order of its square; a longer full step is taken while it lowers the merit as solve asks,
    // at most three; where those do not settle, solve finishes from the last point (from half the step where
    // the full one fell short, as its line search would have found). From a chord step's prediction
    // (`chord`, the inverse it was taken by), currents within the tolerance take one more step by that
    // inverse, without evaluating the law again, so that what the prediction missed is not kept.
    // The port voltages at the currents i are v; `at` ends as the last point evaluated.
    [[gnu::always_inline]] void solveFromLast(const Lanes& vp, const Lanes& v, Lanes& i, Point& at,
                                              const std::array<Lanes, 4>* chord = nullptr) const
    {
        constexpr int fullSteps = 3;
        at = evaluateAt(v, i);
        if (chord && at.merit < defaultMeritTolerance)
        {
            i -= product(*chord, at.residual);
            return;
        }
        double scale = 1.0;
        for (int step = 0; step < fullSteps; ++step)
        {
            if (at.merit < defaultMeritTolerance) return;
            Lanes d;
            if (!TK::solveLinear4(jacobian(at, coupling.rows), -at.residual, d)) return;
            const Lanes next = i + d;
            const auto shortLanes = (d < shortStep) & (d > -shortStep);
            if ((shortLanes[0] & shortLanes[1] & shortLanes[2] & shortLanes[3]) != 0 || barelyMoved(i, next))
            {
                i = next;
                return;
            }
            const Point trial = evaluate(vp, coupling, next);
            if (!(trial.merit < defaultMeritTolerance || trial.merit <= 0.998 * at.merit))
            {
                scale = 0.5;
                break;
            }
            i = next;
            at = trial;
        }
        if (at.merit >= defaultMeritTolerance) solve(vp, coupling, i, defaultMeritTolerance, at, scale);
    }

    // The last sample's Jacobian inverted (by columns) and the step it gives the currents for a change dv
    // of the predicted port voltages: J d = -G dv, G the law's slopes, solved from the same adjugate beside
    // its division (the step is on the chain from one sample's currents to the next; the inverse serves
    // the settling step). False where the Jacobian cannot be inverted or the step lies within chordReach
    // short steps on every current.
    struct Chord
    {
        std::array<Lanes, 4> inverse;
        Lanes step;
    };
    [[gnu::always_inline]] bool predictedStep(const Lanes& dv, const Point& lastAt, Chord& chord) const
    {
        const auto& [grid1, cathode1, plate1] = lastAt.slope[0];
        const auto& [grid2, cathode2, plate2] = lastAt.slope[1];
        const Lanes moved{grid1 * dv[0], (cathode1 - grid1) * dv[0] + plate1 * dv[1], grid2 * dv[2],
                          (cathode2 - grid2) * dv[2] + plate2 * dv[3]};
        const bool formed =
            TK::invertAndSolveLinear4(jacobian(lastAt, coupling.rows), -moved, chord.inverse, chord.step);
        const auto near = (chord.step < chordReach * shortStep) & (chord.step > -chordReach * shortStep);
        return formed && (near[0] & near[1] & near[2] & near[3]) == 0;
    }

    // m r for m by columns.
    [[gnu::always_inline]] static Lanes product(const std::array<Lanes, 4>& m, const Lanes& r)
    {
        return (m[0] * r[0] + m[1] * r[1]) + (m[2] * r[2] + m[3] * r[3]);
    }

    void build(double supply)
    {
        step.build(circuit, {0.0, supply});
        builtSupply = supply;
        for (int j = 0; j < 4; ++j)
            fromLast[size_t(j)] = step.portColumn(j) + coupling.columns[size_t(j)];
    }

    // Whether a step from a to b moved the currents by less than 0.1 % of their size (or 1e-6 A).
    [[gnu::always_inline]] static bool barelyMoved(const Lanes& a, const Lanes& b)
    {
        // Both sums from one addition of lane pairs, [m0 + m1, s0 + s1, m2 + m3, s2 + s3], in sumOf's order.
        const Lanes moved = (b - a) * (b - a), size = b * b;
        const Lanes pairs = __builtin_shufflevector(moved, size, 0, 4, 2, 6) +
                            __builtin_shufflevector(moved, size, 1, 5, 3, 7);
        return pairs[0] + pairs[2] < std::max(1e-6 * (pairs[1] + pairs[3]), 1e-12);
    }

    [[gnu::always_inline]] Point evaluate(const Lanes& vp, const Coupling& k, const Lanes& i) const
    {
        // The prediction vp is added last, as the currents' share is known first.
        return evaluateAt(
            vp + ((k.columns[0] * i[0] + k.columns[1] * i[1]) + (k.columns[2] * i[2] + k.columns[3] * i[3])),
            i);
    }

    // The same at the port voltages v of i.
    [[gnu::always_inline]] Point evaluateAt(const Lanes& v, const Lanes& i) const
    {
        Point p;
        Lanes currents, slopes;
        if (__builtin_expect(law.portCurrents(v, gridOffset, currents, slopes), 1))
        {
            constexpr double m = double(TriodeSolver::inverseMu);
            p.slope = {{{slopes[0], slopes[1], m * slopes[1]}, {slopes[2], slopes[3], m * slopes[3]}}};
        }
        else
            solverCurrents(v, currents, p);
        p.residual = currents - i;
        p.merit = sumOf(weights * p.residual * p.residual);
        // A merit that is not a number or infinite is infinite (a finite merit is at least 0).
        if (!(p.merit <= std::numeric_limits<double>::max()))
            p.merit = std::numeric_limits<double>::infinity();
        return p;
    }

    // The solver's law at the port voltages v, where the composed law's table does not reach: the
    // currents, with their slopes in p. Its vectors pass by reference: where the compiler keeps it out of
    // line, a vector by value would pass differently in the callers' and its own instruction sets.
    [[gnu::always_inline]] void solverCurrents(const Lanes& v, Lanes& currents, Point& p) const
    {
        const TriodeCurrents first = solver.currents(float(v[0]), float(v[1]), gridOffset);
        const TriodeCurrents second = solver.currents(float(v[2]), float(v[3]), gridOffset);
        p.slope = {{{first.gridPerVgk, first.cathodePerVgk, first.cathodePerVpk},
                    {second.gridPerVgk, second.cathodePerVgk, second.cathodePerVpk}}};
        currents = Lanes{first.grid, first.plate, second.grid, second.plate};
    }

    // The Jacobian J = dg/dv K - I, each row formed whole in lanes (a row stored in parts and read back
    // whole would wait on the parts' stores).
    [[gnu::always_inline]] static TK::Matrix4 jacobian(const Point& at, const std::array<double, 16>& k)
    {
        static constexpr std::array<Lanes, 4> identity = {
            Lanes{1.0, 0.0, 0.0, 0.0}, Lanes{0.0, 1.0, 0.0, 0.0}, Lanes{0.0, 0.0, 1.0, 0.0},
            Lanes{0.0, 0.0, 0.0, 1.0}};
        TK::Matrix4 m;
#pragma GCC unroll 2
        for (int t = 0; t < 2; ++t)
        {
            const auto& [gridPerVgk, cathodePerVgk, cathodePerVpk] = at.slope[size_t(t)];
            Lanes vgk, vpk;
            std::memcpy(&vgk, &k[size_t(8 * t)], sizeof vgk);
            std::memcpy(&vpk, &k[size_t(8 * t + 4)], sizeof vpk);
            const double platePerVgk = cathodePerVgk - gridPerVgk;
            const Lanes grid = gridPerVgk * vgk - identity[size_t(2 * t)];
            const Lanes plate = (platePerVgk * vgk + cathodePerVpk * vpk) - identity[size_t(2 * t + 1)];
            std::memcpy(m[size_t(2 * t)].data(), &grid, sizeof grid);
            std::memcpy(m[size_t(2 * t + 1)].data(), &plate, sizeof plate);
        }
        return m;
    }

    // The Jacobian with -r beside it.
    static void augmentedJacobian(const Point& at, const std::array<double, 16>& k, double (&m)[4][5])
    {
        const TK::Matrix4 j = jacobian(at, k);
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 4; ++c)
                m[r][c] = j[size_t(r)][size_t(c)];
            m[r][4] = -at.residual[r];
        }
    }

    // d = -J^-1 r by elimination with partial pivoting; false when J is singular or d not finite.
    static bool newtonStep(const Point& at, const std::array<double, 16>& k, Currents& d)
    {
        double m[4][5];
        augmentedJacobian(at, k, m);
        for (int col = 0; col < 4; ++col)
        {
            int pivot = col;
            for (int r = col + 1; r < 4; ++r)
                if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
            if (m[pivot][col] == 0.0) return false;
            for (int c = 0; c < 5; ++c)
                std::swap(m[col][c], m[pivot][c]);
            for (int r = col + 1; r < 4; ++r)
            {
                const double f = m[r][col] / m[col][col];
                for (int c = col; c < 5; ++c)
                    m[r][c] -= f * m[col][c];
            }
        }
        for (int r = 3; r >= 0; --r)
        {
            double sum = m[r][4];
            for (int c = r + 1; c < 4; ++c)
                sum -= m[r][c] * d[c];
            d[r] = sum / m[r][r];
            if (!std::isfinite(d[r])) return false;
        }
        return true;
    }

public:
    // Steps of one block with the supply held at one voltage, as TriodeCircuitStage's runs: step(signal)
    // advances the stage by one sample and returns its output, or in its three phases, for a caller that
    // runs several stages' phases side by side: the port voltages the linear step predicts (and the chord
    // step's prediction of the currents), the currents there, the output. keep() stores the run's state
    // back into its stage. (Declared here, after the point and chord types a run holds.)
    class Run : public PhasedStageRun<Run>
    {
    public:
        [[gnu::always_inline]] void predict(double signal)
        {
            input(signal);
            predict();
        }
        // The predict phase in two: the sample's input, which the linear step's free rows take, then the
        // rest. The next sample's input may be taken once this sample's rows are (after predict()), ahead of
        // its solve: the free rows wait only for this sample's rows, not for its currents.
        [[gnu::always_inline]] void input(double signal)
        {
            free = stage.step.freeRows(c.rows, {signal}, c.uPrev);
            c.uPrev = {signal};
        }
        [[gnu::always_inline]] void predict()
        {
            // The port voltages at the last sample's currents, p + K i, taken in one product.
            const Lanes last = c.i;
            v = free[0] + product(stage.fromLast, last);
            c.rows = stage.step.take(free, c.i);
            chordOk = predicting && stage.predictedStep(c.rows[0] - vpBefore, lastAt, chord);
            if (chordOk)
            {
                c.i = last + chord.step;
                v += product(stage.coupling.columns, chord.step);
            }
        }
        [[gnu::always_inline]] void solve()
        {
            stage.solveFromLast(c.rows[0], v, c.i, lastAt, chordOk ? &chord.inverse : nullptr);
        }
        [[gnu::always_inline]] double complete()
        {
            vpBefore = c.rows[0];
            predicting = true;
            return stage.step.output(c.rows, c.i);
        }

    private:
        friend class TriodePairCircuitStage;
        explicit Run(const TriodePairCircuitStage& s)
            : stage(s), c(s.step.carry(s.circuit)),
              // A run on from the last one predicts from its last sample; a loaded rest or a new circuit
              // does not.
              predicting(s.kept && std::equal(s.kept->begin(), s.kept->end(), s.circuit.i)),
              vpBefore(s.keptVp), lastAt(s.lastAt)
        {
        }

        const TriodePairCircuitStage& stage;
        typename Step::Carry c;
        bool predicting, chordOk = false;
        Lanes vpBefore; // the last sample's predicted port voltages
        Point lastAt;   // the last point a sample's solve evaluated
        typename Step::Rows free{}; // the linear step's free rows at the sample's input
        Lanes v{};                  // the port voltages at the currents the solve starts from
        Chord chord{};
    };

    // A run on from the last one at `supply` volts. A supply other than the one the step was built for
    // rebuilds it (a fixed supply builds it once).
    Run run(double supply)
    {
        if (builtSupply != supply) build(supply);
        return Run(*this);
    }
    void keep(const Run& r)
    {
        step.keep(r.c, circuit);
        keptVp = r.vpBefore;
        lastAt = r.lastAt;
        kept.emplace();
        std::copy_n(circuit.i, 4, kept->begin());
    }

    // The stage over n samples (in may equal out) with the supply at `supply` volts.
    void process(const float* in, float* out, int n, double supply)
    {
        if (n <= 0) return;
        Run r = run(supply);
        r.input(double(in[0]));
        for (int t = 0; t < n; ++t)
        {
            r.predict();
            if (t + 1 < n) r.input(double(in[t + 1]));
            r.solve();
            out[t] = float(r.complete());
        }
        keep(r);
    }

private:
    Step step;
    std::optional<double> builtSupply; // the supply the step was built for
    Coupling coupling;                 // the discretised circuit's K
    // The columns that take the last sample's currents to the port voltages at them, p + K i.
    std::array<Lanes, 4> fromLast{};
    Point lastAt{};                            // the last point a sample's solve evaluated
    std::optional<std::array<double, 4>> kept; // the currents the last run ended on
    Lanes keptVp{};                            // and its last predicted port voltages
};

} // namespace QN::ZRB::FX::VN3
