#pragma once

#include "dsp/amps/british-crunch/CircuitDcPoint.h"
#include "dsp/amps/british-crunch/PhasedStageRun.h"
#include "dsp/amps/british-crunch/TriodePortTable.h"
#include "dsp/amps/framework/FourInputCircuitView.h"
#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <array>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// One triode stage of a preamp as a circuit: N capacitor voltages, the inputs [signal, supply] in volts,
// the triode's grid and plate currents [Ig, Ip] as its two nonlinear elements and their port voltages
// [Vgk, Vpk]. The kernel writes the continuous system into `circuit` from its component values
// (a = A, b = Bu, c = Ci, d = Dv, e = Eu, f = Fi, Co/Do/Fo the output row on the states, inputs and
// currents), discretises it at the stage's rate and loads its rest state; each sample the currents are
// solved from the previous sample's (Extrapolated: from their straight extrapolation over the two samples
// before, which lands closer) by full Newton steps, most samples taking one evaluation of the law
// or two (the damped iteration finishes where they do not settle). A stage given a table of its currents
// over the port voltages (`ports`, built for its present coupling) reads them from it where the predicted
// voltages lie inside it and away from the rest, and solves elsewhere; RecoupledSteps > 0: a table solved
// for another coupling (one a control leaves at its middle) serves every coupling, each read taking that
// many Newton steps at most over the table for the difference, from the predicted currents, and no more
// once a step barely moves the point it reads (a coupling far from the table's takes two to land on its
// solution; at the table's own coupling a read is the plain one). The output is a node voltage with its DC
// level. The linear step's rows are taken LaneBytes at a time (32: four doubles, for a stage run where the
// wide vector units are). Tables and matrices are built off the audio thread; running allocates nothing.
template <int N, bool Extrapolated = false, int RecoupledSteps = 0, int LaneBytes = 16>
class TriodeCircuitStage
{
public:
    static constexpr bool Recoupled = RecoupledSteps > 0;
    using Circuit = TK::CircuitModel<N, 2, 2, 2>;
    // The linear step, on [signal, 0, supply, 0].
    using Fused = FusedCircuitStep<N, 2, 2, double, 1, LaneBytes>;
    static constexpr double defaultGridOffset = 3.917e-8; // the grid current at cut-off, amperes
    // A Newton step shorter than this on both currents is taken without evaluating the law again.
    static constexpr std::array<double, 2> shortStep{10.0 * TriodeSolver::residualTolerance,
                                                     10.0 * TriodeSolver::residualTolerance};
    // A recoupled read whose step moves the point it reads the table at by less than this on both ports
    // (volts) has landed: the cell's surface barely bends over so short a move.
    static constexpr double recoupledShift = 1e-3;

    // Allocates the matrices (zeroed) and builds the triode tables.
    void allocate()
    {
        circuit.allocate();
        solver.buildTables();
    }
    void release()
    {
        circuit.release();
        solver.releaseTables();
    }
    bool isReady() const { return circuit.isReady() && solver.tablesReady; }

    // The trapezoidal rule at rate r; the continuous system, the state and the currents stay.
    bool discretize(double rate)
    {
        const bool done = circuit.discretize(rate);
        builtSupply.reset(); // the weights, and z = x - Cd i, change with the rate
        return done;
    }

    // The triode's currents of one sample at the open port voltages p: read from the stage's table where
    // it holds the coupling k (Recoupled: where it holds the offset, corrected for k), solved elsewhere,
    // from the last sample's currents i (Extrapolated: from their straight extrapolation over it and the
    // sample before). Shared by the runs of every linear step over this stage's circuit.
    class Currents
    {
    public:
        Currents(const TriodeCircuitStage& stage, const std::array<double, 4>& coupling)
            : solver(stage.solver), k(coupling), gridOffset(stage.gridOffset)
        {
            if constexpr (Recoupled)
            {
                if (!(stage.ports && stage.ports->builtAt(gridOffset))) return;
                table = stage.ports;
                for (size_t e = 0; e < 4; ++e)
                    dk[e] = k[e] - table->builtCoupling()[e];
                atTable = dk == std::array<double, 4>{};
            }
            else if (stage.ports && stage.ports->builtFor(k, gridOffset))
                table = stage.ports;
        }

        [[gnu::always_inline]] void solve(const std::array<double, 2>& p, std::array<double, 2>& i,
                                          std::array<double, 2>& before) const
        {
            if constexpr (Extrapolated)
            {
                const std::array<double, 2> previous = i;
                i = {2.0 * previous[0] - before[0], 2.0 * previous[1] - before[1]};
                before = previous;
            }
            bool read = table != nullptr;
            if (Recoupled && !atTable)
            {
                for (int step = 0; read && step < RecoupledSteps; ++step)
                {
                    const std::array<double, 2> from = i;
                    read = table->readRecoupled(p, dk, i);
                    if constexpr (RecoupledSteps > 1)
                    {
                        const std::array<double, 2> d{i[0] - from[0], i[1] - from[1]};
                        if (std::fabs(dk[0] * d[0] + dk[1] * d[1]) < recoupledShift &&
                            std::fabs(dk[2] * d[0] + dk[3] * d[1]) < recoupledShift)
                            break;
                    }
                }
            }
            else
                read = read && table->read(p, i);
            if (!read) solver.solveFromLast(p, k, i, gridOffset, shortStep);
        }

    private:
        const TriodeSolver& solver;
        const std::array<double, 4>& k;
        double gridOffset;
        const TriodePortTable* table = nullptr; // the stage's table, where it holds this coupling
        std::array<double, 4> dk{};             // Recoupled: the coupling less the table's
        bool atTable = !Recoupled;              // the coupling is the table's: a plain read
    };

    // Steps of one block with the supply held at one voltage: step(signal) advances the stage by one
    // sample and returns its output. Chained stages each take their run and step in turn; keep() stores a
    // run's state back into its stage. The linear part is one fused step over the state, the input and
    // the last currents (single precision does not hold the high-gain stages' sound), its terms held by the
    // run.
    class Run : public PhasedStageRun<Run>
    {
    public:
        // A step in its three phases, for a caller that runs several stages' phases side by side: the
        // port voltages the linear step predicts, the currents there, the output as the state advances.
        [[gnu::always_inline]] void predict(double signal) { linear.predict(signal, 0.0, p); }
        [[gnu::always_inline]] void solve() { currents.solve(p, i, before); }
        [[gnu::always_inline]] double complete() { return linear.complete(i); }

    private:
        friend class TriodeCircuitStage;
        explicit Run(TriodeCircuitStage& stage)
            : linear(stage.fused.run()), currents(stage, stage.fused.portMatrix()), i(stage.last),
              before(stage.before)
        {
        }

        typename Fused::Run linear;
        Currents currents;
        std::array<double, 2> i;      // the last sample's currents
        std::array<double, 2> before; // the currents of the sample before
        std::array<double, 2> p{};    // the predicted port voltages
    };

    // A run on from the last one. A circuit rebuilt (a new rate or supply) is taken up from its state, and
    // so is a state the owner loaded into it (a rest).
    Run run(double supply)
    {
        FourInputCircuitView<Circuit> view(circuit);
        bool load = !holdsKeptState();
        if (builtSupply != supply)
        {
            fused.build(view, {supply, 0.0});
            builtSupply = supply;
            load = true;
        }
        if (load)
        {
            fused.load(view);
            std::copy_n(circuit.i, 2, last.begin());
            before = last;
        }
        return Run(*this);
    }
    void keep(const Run& r)
    {
        FourInputCircuitView<Circuit> view(circuit);
        fused.takeUp(r.linear);
        fused.keep(view);
        last = r.i;
        before = r.before;
        std::copy_n(circuit.x, N, kept.x.begin());
        std::copy_n(circuit.i, 2, kept.i.begin());
        kept.signal = circuit.uPrev[0];
    }

    // The stage over n samples of signal (in may equal out) with the supply at `supply` volts.
    void process(const float* in, float* out, int n, double supply)
    {
        Run r = run(supply);
        for (int t = 0; t < n; ++t)
            out[t] = float(r.step(double(in[t])));
        keep(r);
    }

    // The circuit's DC operating point at the inputs u, from the currents it holds (a close guess); the
    // owner discretises again at its rate.
    void settleAtDc(const std::array<double, 2>& u)
    {
        settleCircuitAtDc(circuit, u, [this](const auto& v, const auto& k, auto& i) { solver.solve(v, k, i, gridOffset); });
    }

    // The table of this stage's currents for its present coupling and offset, as the circuit is discretised,
    // with a node on the port voltages it predicts at its rest (states x, inputs u, currents i): those of
    // the ports, D x + E u + F i, less the currents' share K i.
    void tabulate(TriodePortTable& table, const std::array<double, N>& x, const std::array<double, 2>& u,
                  const std::array<double, 2>& i) const
    {
        std::array<double, 4> k;
        std::copy_n(circuit.K, 4, k.begin());
        std::array<double, 2> rest{};
        for (int q = 0; q < 2; ++q)
        {
            double v = 0.0;
            for (int r = 0; r < N; ++r)
                v += circuit.D[q * N + r] * x[size_t(r)];
            for (int m = 0; m < 2; ++m)
                v += circuit.E[q * 2 + m] * u[size_t(m)] +
                     (circuit.F[q * 2 + m] - k[size_t(q * 2 + m)]) * i[size_t(m)];
            rest[size_t(q)] = v;
        }
        table.build(solver, k, gridOffset, rest);
    }

    Circuit circuit;
    TriodeSolver solver;
    double gridOffset = defaultGridOffset;
    const TriodePortTable* ports = nullptr; // read in place of the solve while it holds the coupling

private:
    Fused fused;
    std::optional<double> builtSupply; // the supply the fused step was built for
    // The currents the last run ended on and those of the sample before, where the next solve starts.
    std::array<double, 2> last{}, before{};
    struct
    {
        std::array<double, N> x{};
        std::array<double, 2> i{};
        double signal = 0.0;
    } kept; // the state the last run left in the circuit

    bool holdsKeptState() const
    {
        return std::equal(kept.x.begin(), kept.x.end(), circuit.x) && std::equal(kept.i.begin(), kept.i.end(), circuit.i) &&
               kept.signal == circuit.uPrev[0];
    }
};

} // namespace QN::ZRB::FX::VN3
