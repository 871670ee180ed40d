#include "dsp/amps/framework/DiodeSupplyPowerStage.h"

namespace QN::ZRB::FX::VN3
{

void DiodeSupplyPowerStage::release()
{
    network.release();
    diode.release();
}

void DiodeSupplyPowerStage::design(float rate)
{
    network.clearContinuous();
    for (const Entry& entry : numbers.a)
        network.A[size_t(entry.row)][size_t(entry.col)] = entry.value;
    for (const Entry& entry : numbers.b)
        network.B[size_t(entry.row)][size_t(entry.col)] = entry.value;
    for (size_t r = 0; r < 3; ++r)
    {
        network.P[r] = numbers.e[r];
        network.Cp[r] = numbers.f[r];
        network.Dp[r] = numbers.g[r];
    }
    network.K0 = numbers.h;
    if (network.discretize(rate)) diode.applySeriesResistance(network.K);
    diodeCell = 0;
    loadRestState();
}

void DiodeSupplyPowerStage::loadRestState()
{
    for (size_t r = 0; r < 3; ++r)
    {
        network.X[r] = rest.x[r];
        network.previousU[r] = rest.ip[r];
    }
    network.portCurrent = rest.yp;
    lastPortVoltage = 0.0f;
}

void DiodeSupplyPowerStage::process(const SolvedNonlinearityTable& table, const Reading& reading, float* samples,
                                    int n)
{
    const auto& c = network;
    const auto Ad = c.Ad, Bd = c.Bd;
    const auto W = c.W, G = c.Dp, zx = c.portAd, zu = c.portBd;
    // The port voltage straight from the state and the inputs, the tube currents (the last to be known)
    // added last.
    const float z1 = zu[1] + G[1], z2 = zu[2] + G[2];
    const float K = c.K, supply = numbers.supplyVoltage, scale1 = numbers.currentScale1,
                scale2 = reading.drawsSecondCurrent ? numbers.currentScale2 : 0.0f;
    std::array<float, 3> x{c.X[0], c.X[1], c.X[2]};
    std::array<float, 3> ip{c.previousU[0], c.previousU[1], c.previousU[2]};
    float yp = c.portCurrent, v = lastPortVoltage;
    const int second = reading.secondState;
    for (int t = 0; t < n; ++t)
    {
        float o[3];
        table.lookup(samples[t], x[0], second >= 0 ? x[size_t(second)] : reading.secondConstant, o);
        const std::array<float, 3> i{supply, scale1 * o[1], scale2 * o[2]};
        std::array<float, 3> a;
        for (size_t r = 0; r < 3; ++r)
            a[r] = Ad[r][0] * x[0] + Ad[r][1] * x[1] + Ad[r][2] * x[2] + Bd[r][0] * (i[0] + ip[0]) +
                   Bd[r][1] * (i[1] + ip[1]) + Bd[r][2] * (i[2] + ip[2]) + W[r] * yp;
        const float known = (zx[0] * x[0] + zx[1] * x[1] + zx[2] * x[2]) +
                            (zu[0] * (i[0] + ip[0]) + G[0] * i[0] + zu[1] * ip[1] + zu[2] * ip[2] + c.portW * yp);
        const float z = known + (z1 * i[1] + z2 * i[2]);
        const float y = diode.lookupNear(z, diodeCell);
        for (size_t r = 0; r < 3; ++r)
            x[r] = a[r] + W[r] * y;
        v = K * y + z;
        ip = i;
        yp = y;
        samples[t] = o[0];
    }
    for (size_t r = 0; r < 3; ++r)
    {
        network.X[r] = x[r];
        network.previousU[r] = ip[r];
    }
    network.portCurrent = yp;
    lastPortVoltage = v;
}

} // namespace QN::ZRB::FX::VN3
