#pragma once

#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/amps/framework/SupplyPortStateSpaceFilter.h"
#include "dsp/blocks/filters/BreakpointTable.h"

#include <array>
#include <cstdint>
#include <span>

namespace QN::ZRB::FX::VN3
{

// A tube power stage read from a solved table (the output sample and the two tube currents against the
// drive and two supply node voltages) and loaded by a single-precision supply network of N states (two
// or three) whose one nonlinear port is the supply diode. The network's inputs are the supply source and the
// two tube currents, each times its scale; its discrete series term is folded into the diode table, so each
// sample is solved without iteration. One mechanism serves every head that has this power section; a
// head brings its numbers, its table and its diode curve.
template <int N> class DiodeSupplyPowerStageOf
{
    static_assert(N == 2 || N == 3);

public:
    struct Entry
    {
        int row, col;
        float value;
    };

    // The continuous network dx/dt = A x + B i + e y, port voltage z = f.x + g.i + h y, with the inputs
    // i = (supply voltage, scale1 o1, scale2 o2) and y the diode current; entries not listed are 0.
    struct Numbers
    {
        std::span<const Entry> a, b;
        std::array<float, N> e, f;
        std::array<float, 3> g;
        float h;
        float supplyVoltage;
        float currentScale1, currentScale2;
    };

    // What a redesign and a reset load: the state, the previous inputs and the previous diode current.
    struct RestState
    {
        std::array<float, N> x{};
        std::array<float, 3> ip{};
        float yp = 0.0f;
    };

    // Which node voltages the table reads: state 0, and the state `secondState` or, when it is negative,
    // the constant; and whether the second tube current loads the supply.
    struct Reading
    {
        int secondState = 1;
        float secondConstant = 0.0f;
        bool drawsSecondCurrent = true;
    };

    explicit DiodeSupplyPowerStageOf(const Numbers& numbers) : numbers(numbers) {}

    // The network's storage; the owner then fills diodeTable() (allocateUniform and a diode curve).
    void allocate() { network.allocate(); }
    void release();
    TK::BreakpointTable& diodeTable() { return diode; }
    const TK::BreakpointTable& diodeTable() const { return diode; }

    // Writes the network, discretises it at `rate`, folds its series term into the diode table and loads
    // the rest state. A network that cannot be discretised keeps its previous design.
    void design(float rate);
    void setRestState(const RestState& state) { rest = state; }
    // The rest state as it stands (the port voltage 0).
    void loadRestState();

    // Runs the stage over samples[0..n) in place: each sample, the drive, becomes the table's output.
    void process(const SolvedNonlinearityTable& table, const Reading& reading, float* samples, int n);

    const SupplyPortStateSpaceFilter<N>& supplyNetwork() const { return network; }
    float state(int i) const { return network.X[size_t(i)]; }
    float previousInput(int i) const { return network.previousU[size_t(i)]; }
    float diodeCurrent() const { return network.portCurrent; }
    float portVoltage() const { return lastPortVoltage; }

private:
    const Numbers& numbers;
    SupplyPortStateSpaceFilter<N> network;
    TK::BreakpointTable diode;
    int32_t diodeCell = 0;
    RestState rest;
    float lastPortVoltage = 0.0f;
};

using DiodeSupplyPowerStage = DiodeSupplyPowerStageOf<3>;
extern template class DiodeSupplyPowerStageOf<2>;
extern template class DiodeSupplyPowerStageOf<3>;

} // namespace QN::ZRB::FX::VN3
