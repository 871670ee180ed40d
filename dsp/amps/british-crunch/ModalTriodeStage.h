#pragma once

#include "dsp/amps/british-crunch/TriodePortTable.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/ModalCircuitStep.h"
#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <array>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// A triode stage of a preamp as a circuit of N capacitor voltages, inputs [signal, supply], the triode's
// currents [Ig, Ip] and their port voltages [Vgk, Vpk], written and solved as TriodeCircuitStage's, its
// linear step taken in the modes of the discrete state step: each mode steps from itself alone, so a
// sample costs one multiply per state where the plain step takes a multiply-add per state and row. The
// supply is one of the step's fixed inputs. A stage given a table of its currents for its coupling
// (`ports`) reads them there and solves elsewhere. Tables and weights are built off the audio thread;
// running allocates nothing.
template <int N> class ModalTriodeStage
{
public:
    using Circuit = TK::CircuitModel<N, 2, 2, 2>;
    using Step = TK::ModalCircuitStep<N, 2, 2, 2, 0b10>;
    static constexpr double defaultGridOffset = 3.917e-8; // the grid current at cut-off, amperes
    // A Newton step shorter than this on both currents is taken without evaluating the law again.
    static constexpr std::array<double, 2> shortStep{10.0 * TriodeSolver::residualTolerance,
                                                     10.0 * TriodeSolver::residualTolerance};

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
        builtSupply.reset(); // the modes, and z = x - Cd i, change with the rate
        return done;
    }

    // Steps of one block with the supply held at one voltage, as TriodeCircuitStage::Run.
    class Run
    {
    public:
        [[gnu::always_inline]] double step(double signal)
        {
            const std::array<double, 2> p = linear.advance(c, {signal});
            std::array<double, 2> i = c.i;
            if (!(table && table->read(p, i))) solver.solveFromLast(p, k, i, gridOffset, shortStep);
            c.i = i;
            return linear.output(c.rows, c.i);
        }

    private:
        friend class ModalTriodeStage;
        explicit Run(ModalTriodeStage& stage)
            : linear(stage.linear), solver(stage.solver), k(stage.k), gridOffset(stage.gridOffset),
              c(stage.carried)
        {
            if (stage.ports && stage.ports->builtFor(k, gridOffset)) table = stage.ports;
        }

        const Step& linear;
        const TriodeSolver& solver;
        const std::array<double, 4>& k;
        double gridOffset;
        const TriodePortTable* table = nullptr; // the stage's table, where it holds this coupling
        typename Step::Carry c;
    };

    // A run on from the last one. A circuit rebuilt (a new rate or supply) is taken up from its state, and
    // so is a state the owner loaded into it (a rest).
    Run run(double supply)
    {
        bool load = !holdsKeptState();
        if (builtSupply != supply)
        {
            // An RC network's step has real modes; a circuit without distinct ones keeps the last weights.
            static_cast<void>(linear.build(circuit, {0.0, supply}));
            std::copy_n(circuit.K, 4, k.begin());
            builtSupply = supply;
            load = true;
        }
        if (load) carried = linear.carry(circuit);
        return Run(*this);
    }
    void keep(const Run& r)
    {
        carried = r.c;
        linear.keep(carried, circuit);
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

    Circuit circuit;
    TriodeSolver solver;
    double gridOffset = defaultGridOffset;
    const TriodePortTable* ports = nullptr; // read in place of the solve while it holds the coupling

private:
    Step linear;
    std::array<double, 4> k{};         // the port coupling K the weights were built with
    std::optional<double> builtSupply; // the supply the weights were built for
    typename Step::Carry carried{};
    struct
    {
        std::array<double, N> x{};
        std::array<double, 2> i{};
        double signal = 0.0;
    } kept; // the state the last run left in the circuit

    bool holdsKeptState() const
    {
        return std::equal(kept.x.begin(), kept.x.end(), circuit.x) &&
               std::equal(kept.i.begin(), kept.i.end(), circuit.i) && kept.signal == circuit.uPrev[0];
    }
};

} // namespace QN::ZRB::FX::VN3
