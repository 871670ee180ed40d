#pragma once

#include "dsp/amps/british-crunch/CircuitDcPoint.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/TriodeSolver.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// One triode stage of a preamp as a circuit: N capacitor voltages, the inputs [signal, supply] in volts,
// the triode's grid and plate currents [Ig, Ip] as its two nonlinear elements and their port voltages
// [Vgk, Vpk]. The kernel writes the continuous system into `circuit` from its component values
// (a = A, b = Bu, c = Ci, d = Dv, e = Eu, f = Fi, Co/Do/Fo the output row on the states, inputs and
// currents), discretises it at the stage's rate and loads its rest state; each sample the currents are
// solved by the triode's damped Newton iteration from the previous sample's currents. The output is a
// node voltage with its DC level. Tables and matrices are built off the audio thread; running allocates
// nothing.
template <int N> class TriodeCircuitStage
{
public:
    using Circuit = TK::CircuitModel<N, 2, 2, 2>;
    static constexpr unsigned fixedSupply = 2u; // input 1, the supply, holds its value over a run
    static constexpr double defaultGridOffset = 3.917e-8; // the grid current at cut-off, amperes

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
    bool discretize(double rate) { return circuit.discretize(rate); }

    // Steps of one block with the supply held at one voltage: step(signal) advances the stage by one
    // sample and returns its output. Chained stages each take their run and step in turn; keep() stores a
    // run's state back into its stage.
    class Run
    {
    public:
        [[gnu::always_inline]] double step(double signal)
        {
            const std::array<double, 2> u = {signal, supply};
            std::array<double, N> next;
            std::array<double, 2> p;
            s.predict(u, next, p);
            solver.solve(p, s.k, s.i, gridOffset);
            return s.complete(next, u);
        }

    private:
        friend class TriodeCircuitStage;
        Run(const TriodeCircuitStage& stage, double supply_)
            : s(stage.circuit.template stepper<fixedSupply>({0.0, supply_})), solver(stage.solver),
              gridOffset(stage.gridOffset), supply(supply_)
        {
        }

        typename Circuit::template Stepper<fixedSupply> s;
        const TriodeSolver& solver;
        double gridOffset, supply;
    };

    Run run(double supply) const { return Run(*this, supply); }
    void keep(const Run& r) { circuit.keep(r.s); }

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

    Circuit circuit;
    TriodeSolver solver;
    double gridOffset = defaultGridOffset;
};

} // namespace QN::ZRB::FX::VN3
