#pragma once

#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/BreakpointTable2.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// A double-precision circuit of N states whose one device (a triode's grid and plate currents, or a
// diode pair's current) is a table against the device's one control voltage. The table's abscissas are
// sheared by the discrete circuit's series terms K, so that each sample the device is solved exactly by
// one read at the voltage predicted without its currents: no iteration, a fixed cost per sample whatever
// the input. Inputs 0 and 1 move (0 is the signal, 1 unused), inputs 2 and 3 hold. The owner writes the
// continuous circuit into circuit(), fills device() and loads a rest state into circuit().
template <int N, int Currents> class FoldedPortCircuit
{
    static_assert(Currents == 1 || Currents == 2);

public:
    using Model = TK::CircuitModel<N, 4, Currents, 1>;
    using Table = std::conditional_t<Currents == 2, TK::BreakpointTable2, TK::BreakpointTable>;
    // The largest input voltage the circuit takes; beyond it (and for NaN) the input is held.
    static constexpr double inputLimit = 1000.0;

    void allocate() { model.allocate(); }
    void release()
    {
        model.release();
        table.release();
    }

    Model& circuit() { return model; }
    const Model& circuit() const { return model; }
    Table& device() { return table; }
    const Table& device() const { return table; }

    // Discretises at `rate` with the held inputs at `fixed` and shears the device table by the new K; the
    // state is kept. A circuit that cannot be discretised keeps its previous design and returns false.
    bool discretize(double rate, const std::array<double, 2>& fixed)
    {
        if (!model.discretize(rate)) return false;
        if constexpr (Currents == 2)
            table.applySeriesResistances(float(model.k(0, 0)), float(model.k(0, 1)));
        else
            table.applySeriesResistance(float(model.k(0, 0)));
        step.build(model, fixed);
        cell = 0;
        return true;
    }

    // A run of samples: step takes the signal and returns the circuit's output; end stores the state back
    // into circuit().
    class Run
    {
    public:
        explicit Run(FoldedPortCircuit& owner) : owner(owner), at(owner.cell) { owner.step.load(owner.model); }

        [[gnu::always_inline]] double step(double x)
        {
            auto& fused = owner.step;
            std::array<double, 1> p;
            fused.predict(x == x ? std::clamp(x, -inputLimit, inputLimit) : 0.0, 0.0, p);
            std::array<double, Currents> i;
            if constexpr (Currents == 2)
            {
                const auto pair = owner.table.lookup(float(p[0]));
                i = {pair.y1, pair.y2};
            }
            else
                i[0] = owner.table.lookupGalloping(float(p[0]), at);
            return fused.complete(i);
        }

        void end()
        {
            owner.step.keep(owner.model);
            owner.cell = at;
        }

    private:
        FoldedPortCircuit& owner;
        int32_t at;
    };

    Run run() { return Run(*this); }

    // Runs the circuit over samples[0..n) in place, each sample its signal and then its output.
    void process(float* samples, int n)
    {
        Run r = run();
        for (int t = 0; t < n; ++t)
            samples[t] = float(r.step(samples[t]));
        r.end();
    }

private:
    Model model;
    Table table;
    FusedCircuitStep<N, 1, Currents> step;
    int32_t cell = 0;
};

} // namespace QN::ZRB::FX::VN3
