#pragma once

#include "dsp/amps/british-crunch/TriodeCircuitStage.h"
#include "dsp/blocks/filters/ModalCircuitStep.h"

#include <algorithm>
#include <array>
#include <optional>

namespace QN::ZRB::FX::VN3
{

// A TriodeCircuitStage (its circuit, solver, table and rest written and solved as that stage's) whose
// linear step runs in the modes of the discrete state step: each mode steps from itself alone, so a
// sample costs one multiply per state where the plain step takes a multiply-add per state and row. The
// supply is one of the step's fixed inputs. Weights are built off the audio thread; running allocates
// nothing.
template <int N> class ModalTriodeStage : public TriodeCircuitStage<N>
{
    using Plain = TriodeCircuitStage<N>;

public:
    using Step = TK::ModalCircuitStep<N, 2, 2, 2, 0b10>;

    // The trapezoidal rule at rate r; the continuous system, the state and the currents stay.
    bool discretize(double rate)
    {
        builtSupply.reset(); // the modes, and z = x - Cd i, change with the rate
        return Plain::discretize(rate);
    }

    // Steps of one block with the supply held at one voltage, as TriodeCircuitStage::Run.
    class Run
    {
    public:
        [[gnu::always_inline]] double step(double signal)
        {
            const std::array<double, 2> p = linear.advance(c, {signal});
            std::array<double, 2> i = c.i;
            if (!(table && table->read(p, i))) solver.solveFromLast(p, k, i, gridOffset, Plain::shortStep);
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
        bool load = circuitState() != kept;
        if (builtSupply != supply)
        {
            // An RC network's step has real modes; a circuit without distinct ones steps its own state.
            linear.build(this->circuit, {0.0, supply});
            std::copy_n(this->circuit.K, 4, k.begin());
            builtSupply = supply;
            load = true;
        }
        if (load) carried = linear.carry(this->circuit);
        return Run(*this);
    }
    void keep(const Run& r)
    {
        carried = r.c;
        linear.keep(carried, this->circuit);
        kept = circuitState();
    }

    // The stage over n samples of signal (in may equal out) with the supply at `supply` volts.
    void process(const float* in, float* out, int n, double supply)
    {
        Run r = run(supply);
        std::transform(in, in + n, out, [&r](float x) { return float(r.step(double(x))); });
        keep(r);
    }

private:
    Step linear;
    std::array<double, 4> k{};         // the port coupling K the weights were built with
    std::optional<double> builtSupply; // the supply the weights were built for
    typename Step::Carry carried{};
    std::array<double, N + 3> kept{}; // the circuit's states, currents and signal as the last run left them

    std::array<double, N + 3> circuitState() const
    {
        std::array<double, N + 3> s;
        std::copy_n(this->circuit.x, N, s.begin());
        std::copy_n(this->circuit.i, 2, s.begin() + N);
        s[N + 2] = this->circuit.uPrev[0];
        return s;
    }
};

} // namespace QN::ZRB::FX::VN3
