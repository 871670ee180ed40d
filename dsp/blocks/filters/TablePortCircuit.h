#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/units/NonFinite.h"

#include <cmath>
#include <cstdint>

namespace QN::ZRB::TK
{

// A trapezoidal circuit of N states (and one to four inputs) with one nonlinear element given as a table of
// its port value (a current, or an amplifier's output) against the port voltage. The table is sheared by the
// discrete circuit's self-coupling, so that each sample the element is solved exactly by one lookup of the
// open-circuit port voltage. The owner writes the continuous system into `circuit` and fills `table`.
template <int N, int Inputs = 1> struct TablePortCircuit
{
    using InputVector = typename SinglePortStateSpaceFilter<N, Inputs>::InputVector;

    SinglePortStateSpaceFilter<N, Inputs> circuit;
    BreakpointTable table;
    int32_t cell = 0; // where the last lookup landed, to start the next one from

    // Discretises at `rate` and shears the table by the new self-coupling. When the system cannot be
    // discretised (singular or not finite) the previous matrices and shear stay and false is returned.
    bool discretize(float rate)
    {
        if (!circuit.discretize(rate)) return false;
        table.applySeriesResistance(circuit.R[0]);
        cell = 0;
        return true;
    }

    // One sample with input u; returns the element's port value. The state is in circuit.x.
    float step(float u) requires(Inputs == 1) { return step(InputVector{u}); }

    // The same with one value per input.
    float step(const InputVector& u)
    {
        return circuit.step(u, [this](float v) { return table.lookupGalloping(v, cell); });
    }

    // A copy for a run of samples that the compiler keeps in registers (SinglePortStateSpaceFilter's
    // Stepper with the table and the cell); keep stores the per-sample members back.
    struct Stepper
    {
        typename SinglePortStateSpaceFilter<N, Inputs>::Stepper circuit;
        const BreakpointTable* table;
        int32_t cell;

        [[gnu::always_inline]] float step(const InputVector& u)
        {
            return circuit.step(u, Read{*table, cell});
        }

    private:
        // The table's value at the open-circuit voltage, inlined into the step.
        struct Read
        {
            const BreakpointTable& table;
            int32_t& cell;
            [[gnu::always_inline]] float operator()(float v) const { return table.lookupGalloping(v, cell); }
        };
    };

    Stepper stepper() const { return {circuit.stepper(), &table, cell}; }

    // The circuit as one step of processInSeries, its port value the step's output; keep its stepper after.
    struct PortStep
    {
        Stepper stepper;
        [[gnu::always_inline]] float tick(float u) requires(Inputs == 1) { return stepper.step({u}); }
    };

    PortStep portStep() const { return {stepper()}; }

    void keep(const Stepper& st)
    {
        circuit.keep(st.circuit);
        cell = st.cell;
    }

    void resetState() { circuit.resetState(); }

    bool stateFinite() const
    {
        return allFinite(circuit.x, N) && allFinite(circuit.uPrev, Inputs) && std::isfinite(circuit.p[0]);
    }

    void release()
    {
        circuit.release();
        table.release();
        cell = 0;
    }
};

} // namespace QN::ZRB::TK
