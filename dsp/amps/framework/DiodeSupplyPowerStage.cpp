#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/blocks/filters/Float4.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// The states side by side in the first N lanes (the others 0).
using States = TK::Float4;

// A row of the network times the states, summed left to right.
template <int N> [[gnu::always_inline]] inline float rowTimes(const std::array<float, 4>& row, const States& x)
{
    float sum = row[0] * x[0];
    for (int j = 1; j < N; ++j)
        sum += row[size_t(j)] * x[j];
    return sum;
}

// Column j of a block of the network's rows, a lane per state.
template <int N> States column(const std::array<std::array<float, 4>, N>& rows, size_t j)
{
    States c{0.0f, 0.0f, 0.0f, 0.0f};
    for (int r = 0; r < N; ++r)
        c[r] = rows[size_t(r)][j];
    return c;
}

// The table's second node voltage: state `second` or, when it is negative, the constant. Picked by
// compares on a number fixed for the block, so that the states stay in registers.
template <int N> [[gnu::always_inline]] inline float secondVoltage(const States& x, int second, float constant)
{
    float v = constant;
#pragma GCC unroll 3
    for (int j = 0; j < N; ++j)
        v = second == j ? x[j] : v;
    return v;
}
} // namespace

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
    if (network.discretize(rate)) diode.applySeriesResistance(network.K);
    diodeCell = 0;
    loadRestState();
}

template <int N> void DiodeSupplyPowerStageOf<N>::loadRestState()
{
    for (size_t r = 0; r < size_t(N); ++r)
        network.X[r] = rest.x[r];
    for (size_t r = 0; r < 3; ++r)
        network.previousU[r] = rest.ip[r];
    network.portCurrent = rest.yp;
    lastPortVoltage = 0.0f;
}

// The samples alias nothing the loop reads, so that the table's and the network's numbers stay in
// registers across the stores; the diode's cell is held as a pointer for the same reason. The states'
// rows are summed side by side in the lanes of one register, each lane in the order of its own row (the
// state's terms, the inputs', the diode's), so that they pass from one sample to the next in registers.
template <int N>
void DiodeSupplyPowerStageOf<N>::process(const SolvedNonlinearityTable& table, const Reading& reading,
                                         float* __restrict samples, int n)
{
    const auto& c = network;
    const States ad0 = column<N>(c.Ad, 0), ad1 = column<N>(c.Ad, 1), ad2 = column<N>(c.Ad, 2),
                 bd0 = column<N>(c.Bd, 0), bd1 = column<N>(c.Bd, 1), bd2 = column<N>(c.Bd, 2);
    States w{0.0f, 0.0f, 0.0f, 0.0f};
    for (int r = 0; r < N; ++r)
        w[r] = c.W[size_t(r)];
    const auto G = c.Dp, zx = c.portAd, zu = c.portBd;
    // The port voltage straight from the state and the inputs, the tube currents (the last to be known)
    // added last.
    const float z1 = zu[1] + G[1], z2 = zu[2] + G[2];
    const float K = c.K, supply = numbers.supplyVoltage, scale1 = numbers.currentScale1,
                scale2 = reading.drawsSecondCurrent ? numbers.currentScale2 : 0.0f;
    States x{0.0f, 0.0f, 0.0f, 0.0f};
    for (int r = 0; r < N; ++r)
        x[r] = c.X[size_t(r)];
    std::array<float, 3> ip{c.previousU[0], c.previousU[1], c.previousU[2]};
    float yp = c.portCurrent, v = lastPortVoltage;
    const int second = reading.secondState;
    const float secondConstant = reading.secondConstant;
    const TK::BreakpointTable::Entry* cell = diode.walkStart(diodeCell);
    for (int t = 0; t < n; ++t)
    {
        float o[3];
        table.lookup(samples[t], x[0], secondVoltage<N>(x, second, secondConstant), o);
        const std::array<float, 3> i{supply, scale1 * o[1], scale2 * o[2]};
        States a = ad0 * x[0] + ad1 * x[1];
        if constexpr (N == 3) a = a + ad2 * x[2];
        a = a + bd0 * (i[0] + ip[0]) + bd1 * (i[1] + ip[1]) + bd2 * (i[2] + ip[2]) + w * yp;
        const float known = rowTimes<N>(zx, x) + (zu[0] * (i[0] + ip[0]) + G[0] * i[0] + zu[1] * ip[1] +
                                                  zu[2] * ip[2] + c.portW * yp);
        const float z = known + (z1 * i[1] + z2 * i[2]);
        const float y = diode.lookupNear(z, cell);
        x = a + w * y;
        v = K * y + z;
        ip = i;
        yp = y;
        samples[t] = o[0];
    }
    diodeCell = diode.cellOf(cell);
    for (int r = 0; r < N; ++r)
        network.X[size_t(r)] = x[r];
    for (size_t r = 0; r < 3; ++r)
        network.previousU[r] = ip[r];
    network.portCurrent = yp;
    lastPortVoltage = v;
}

template class DiodeSupplyPowerStageOf<2>;
template class DiodeSupplyPowerStageOf<3>;

} // namespace QN::ZRB::FX::VN3
