/*
 * Builds the supply network and seeds the values that the sample loop carries between blocks.
 * design ends in loadRestState, so each redesign restarts from the rest state; process only hands
 * over to run.
 */
#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/blocks/convolution/SimdKernel.h"

namespace QN::ZRB::FX::VN3
{

template <int N> void DiodeSupplyPowerStageOf<N>::release()
{
    network.release();
    diode.release();
}

template <int N> void DiodeSupplyPowerStageOf<N>::design(float rate)
{
    network.clearContinuous();
    for (const Entry& entry : numbers.a)
        network.A[size_t(entry.row)][size_t(entry.col)] = entry.value;
    for (const Entry& entry : numbers.b)
        network.B[size_t(entry.row)][size_t(entry.col)] = entry.value;
    for (size_t r = 0; r < size_t(N); ++r)
    {
        network.P[r] = numbers.e[r];
        network.Cp[r] = numbers.f[r];
    }
    for (size_t r = 0; r < 3; ++r)
        network.Dp[r] = numbers.g[r];
    network.K0 = numbers.h;
    // The diode table takes in K only when the discretisation succeeds; otherwise it still matches
    // the network's earlier design.
    if (network.discretize(rate)) diode.applySeriesResistance(network.K);
    diodeCell = 0;
    loadRestState();
}

template <int N> void DiodeSupplyPowerStageOf<N>::loadRestState()
{
    for (size_t r = 0; r < size_t(N); ++r)
        network.X[r] = rest.x[r];
    readState = rest.x;
    for (size_t r = 0; r < 3; ++r)
        network.previousU[r] = rest.ip[r];
    network.portCurrent = rest.yp;
    using DiodeSupplyLanes::withPort;
    const auto& c = network;
    // The rest inputs are already scaled, so the columns are used unscaled here, unlike in run.
    const TK::Float4 inputs = withPort<N>(c.Bd, c.portBd, 0) * rest.ip[0] +
                              withPort<N>(c.Bd, c.portBd, 1) * rest.ip[1] +
                              withPort<N>(c.Bd, c.portBd, 2) * rest.ip[2];
    carried = DiodeSupplyLanes::steppedAndAgain<N>(c, inputs);
    beforeDiode = TK::Float4{};
    // Undoes the end of a step, x = b + inputs + W y, to recover b: x = 10 with terms 2 and 1
    // gives 7. Lane 3 needs no value, as the next step reads only the state lanes.
    for (int r = 0; r < N; ++r)
        beforeDiode[r] = (rest.x[size_t(r)] - c.W[size_t(r)] * rest.yp) - inputs[r];
    lastPortVoltage = 0.0f;
}

template <>
VANTOR_LATENCY_BOUND void DiodeSupplyPowerStageOf<2>::process(const SolvedNonlinearityTable& table,
                                                              const Reading& reading, float* samples, int n)
{
    run(table, reading, samples, n);
}

template <>
VANTOR_LATENCY_BOUND void DiodeSupplyPowerStageOf<3>::process(const SolvedNonlinearityTable& table,
                                                              const Reading& reading, float* samples, int n)
{
    run(table, reading, samples, n);
}

// Emits the members defined only here, for the two sizes the header declares extern.
template class DiodeSupplyPowerStageOf<2>;
template class DiodeSupplyPowerStageOf<3>;

} // namespace QN::ZRB::FX::VN3
