#pragma once

#include "dsp/amps/british-crunch/brit9000/EvenPortGrid.h"
#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/BreakpointTable2.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/OctavePortGrid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// A circuit of N states whose one device (a triode's grid and plate currents, or a diode pair's current)
// is a table against the device's one control voltage. The table's abscissas are sheared by the discrete
// circuit's series terms K, so that each sample the device is solved by one read at the voltage predicted
// without its currents: no iteration, a fixed cost per sample whatever the input. The read is no search
// either: a two-current table through an even grid of its sheared curves, a diode's through a grid even in
// each octave of its voltage, both finer than the table's cells. The circuit is designed in double and
// stepped in Real (single precision holds these circuits' results well within what is heard; the table
// is float either way). Input 0 (the signal) moves, input 1 is unused, inputs 2 and 3 hold. The owner
// writes the continuous circuit into circuit(), fills device() and loads a rest state into circuit(),
// then rebases.
template <int N, int Currents, typename Real = float> class FoldedPortCircuit
{
    static_assert(Currents == 1 || Currents == 2);

    // In single precision eight lanes hold a step's rows (as the kernel's loop runs in the clone for the
    // wider vector units), so that each term takes one multiply-add; the double reference runs in pairs.
    using Step = FusedCircuitStep<N, 1, Currents, Real, 1, std::is_same_v<Real, float> ? 32 : 16>;

public:
    using Model = TK::CircuitModel<N, 4, Currents, 1>;
    using Table = std::conditional_t<Currents == 2, TK::BreakpointTable2, TK::BreakpointTable>;
    // The largest input voltage the circuit takes; beyond it (and for NaN) the input is held.
    static constexpr Real inputLimit = 1000.0;

    void allocate()
    {
        model.allocate();
        if constexpr (Currents == 2)
            grid.allocate(gridPoints);
        else
            grid.allocate(diodeReach);
    }
    void release()
    {
        model.release();
        table.release();
        grid.release();
        gridFilled = false;
    }

    Model& circuit() { return model; }
    const Model& circuit() const { return model; }
    Table& device() { return table; }
    const Table& device() const { return table; }

    // Discretises at `rate` with the held inputs at `fixed` and shears the device table by the new K; the
    // state is kept, the output is measured from `outputReference`. A circuit that cannot be discretised
    // keeps its previous design and returns false.
    bool discretize(double rate, const std::array<double, 2>& fixed, double outputReference = 0.0)
    {
        if (!model.discretize(rate)) return false;
        if constexpr (Currents == 2)
            table.applySeriesResistances(float(model.k(0, 0)), float(model.k(0, 1)));
        else
            table.applySeriesResistance(float(model.k(0, 0)));
        step.build(model, fixed, outputReference);
        fillGrid();
        return true;
    }

    // Takes the state in circuit() as the point a single-precision step measures from: after loading a
    // rest state. The grid is filled again when the base moved, to read the currents' departures from it
    // (a reset to the same rest state keeps it).
    void rebase()
    {
        step.rebase(model);
        bool same = gridFilled;
        for (int j = 0; j < Currents; ++j)
            same = same && float(step.currentBase(j)) == gridBase[size_t(j)];
        if (!same) fillGrid();
    }

    // A run of samples: step takes the signal and returns the circuit's output; end stores the state back
    // into circuit().
    class Run
    {
    public:
        // The step is copied so that its terms live in the run, where no store to the samples reaches.
        explicit Run(FoldedPortCircuit& owner) : owner(owner), fused(owner.step)
        {
            fused.load(owner.model);
        }

        [[gnu::always_inline]] Real step(Real x)
        {
            std::array<Real, 1> p;
            fused.predict(x == x ? std::clamp(x, -inputLimit, inputLimit) : Real(0), Real(0), p);
            std::array<Real, Currents> i;
            if constexpr (Currents == 2)
            {
                const auto pair = owner.grid.lookup(float(p[0]));
                i = {pair.y1, pair.y2};
            }
            else
                i[0] = owner.grid.lookup(float(p[0]));
            return fused.completeDepartures(i);
        }

        void end() { fused.keep(owner.model); }

    private:
        FoldedPortCircuit& owner;
        Step fused;
    };

    Run run() { return Run(*this); }

    // Runs the circuit over samples[0..n) in place, each sample its signal and then its output.
    void process(float* samples, int n)
    {
        Run r = run();
        for (int t = 0; t < n; ++t)
            samples[t] = float(r.step(Real(samples[t])));
        r.end();
    }

private:
    // The grid holds the currents' departures from the step's base.
    void fillGrid()
    {
        for (int j = 0; j < Currents; ++j)
            gridBase[size_t(j)] = float(step.currentBase(j));
        gridFilled = true;
        if constexpr (Currents == 2)
            grid.fill(table, {gridBase[0], gridBase[1]});
        else
            grid.fill(table, gridBase[0]);
    }

    // Finer than the triode table's sheared cells.
    static constexpr int gridPoints = 8192;
    // The diode's, out to 4 kV.
    static constexpr float diodeReach = 4096.0f;

    Model model;
    Table table;
    std::conditional_t<Currents == 2, EvenPortGrid, TK::OctavePortGrid> grid;
    Step step;
    std::array<float, Currents> gridBase{}; // the base the grid's currents depart from
    bool gridFilled = false;
};

} // namespace QN::ZRB::FX::VN3
