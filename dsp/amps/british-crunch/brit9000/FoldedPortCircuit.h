#pragma once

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
// the input. The owner writes the continuous circuit into circuit(), fills device() and loads a rest state.
template <int N, int Inputs, int Currents> class FoldedPortCircuit
{
    static_assert(Currents == 1 || Currents == 2);

public:
    using Model = TK::CircuitModel<N, Inputs, Currents, 1>;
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

    // Discretises at `rate` and shears the device table by the new K; the state is kept. A circuit that
    // cannot be discretised keeps its previous design and returns false.
    bool discretize(double rate)
    {
        if (!model.discretize(rate)) return false;
        if constexpr (Currents == 2)
            table.applySeriesResistances(float(model.k(0, 0)), float(model.k(0, 1)));
        else
            table.applySeriesResistance(float(model.k(0, 0)));
        cell = 0;
        return true;
    }

    // Runs the circuit over samples[0..n) in place: each sample is input 0, the inputs flagged in Fixed
    // hold their `fixed` values; each sample becomes the circuit's output.
    template <unsigned Fixed = 0>
    void process(float* samples, int n, const std::array<double, Inputs>& fixed = {})
    {
        auto s = model.template stepper<Fixed>(fixed);
        std::array<double, Inputs> u = fixed;
        int32_t at = cell;
        for (int t = 0; t < n; ++t)
        {
            const double x = samples[t];
            u[0] = x == x ? std::clamp(x, -inputLimit, inputLimit) : 0.0;
            std::array<double, N> next;
            std::array<double, 1> p;
            s.predict(u, next, p);
            double v = p[0];
            if constexpr (Currents == 2)
            {
                const auto pair = table.lookupNear(float(p[0]), at);
                s.i = {pair.y1, pair.y2};
                v += s.k[0] * s.i[0] + s.k[1] * s.i[1];
            }
            else
            {
                s.i[0] = table.lookupNear(float(p[0]), at);
                v += s.k[0] * s.i[0];
            }
            s.portValues[0] = v;
            samples[t] = float(s.complete(next, u));
        }
        model.keep(s);
        cell = at;
    }

private:
    Model model;
    Table table;
    int32_t cell = 0;
};

} // namespace QN::ZRB::FX::VN3
