#include "dsp/amps/american/calder57/Calder57ChunkedToneNetwork.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
using Run = Calder57ChunkedToneNetwork::Run;
constexpr int order = Calder57ChunkedToneNetwork::order;
constexpr int stride = Calder57ChunkedToneNetwork::Network::rowStride;

// The states past the lead under one trapezoidal input of weights `drive` (per state, the lead's
// included and skipped): x[t] = A x[t-1] + drive (v[t] + v[t-1]), out = weights·x[t] + direct v[t], with
// v[t-1] held as the last state.
Run::System trailingSystem(const float* ad, const float* drive, const std::array<float, order>& weights,
                           float direct)
{
    Run::System s;
    s.d = direct;
    for (int k = 1; k < order; ++k)
    {
        for (int j = 1; j < order; ++j)
            s.a[size_t(k - 1)][size_t(j - 1)] = ad[k * stride + j];
        s.a[size_t(k - 1)][order - 1] = drive[k];
        s.b[size_t(k - 1)] = drive[k];
        s.d += double(weights[size_t(k)]) * drive[k];
    }
    s.b[order - 1] = 1.0;
    for (int j = 0; j < order; ++j)
        for (int k = 0; k + 1 < order; ++k)
            s.c[size_t(j)] += double(weights[size_t(k + 1)]) * s.a[size_t(k)][size_t(j)];
    return s;
}
} // namespace

bool Calder57ChunkedToneNetwork::design(const Network& network, float portWeight,
                                        const std::array<float, order>& weights)
{
    if (!network.portRunsAhead()) return false;
    const double ad = network.Ad[0], bud = network.Bud[0], cp = network.Cp[0];
    LeadRun::System leadSystem;
    leadSystem.a = {{{ad, bud}, {0.0, 0.0}}};
    leadSystem.b = {bud, 1.0};
    leadSystem.c = {cp * ad, cp * bud};
    leadSystem.d = cp * bud + double(network.Du[0]);
    lead.design(leadSystem);
    fromInput.design(trailingSystem(network.Ad, network.Bud, weights, 0.0f));
    fromPort.design(trailingSystem(network.Ad, network.Bid, weights, portWeight));
    inputDrives = false;
    for (int k = 1; k < order; ++k)
        inputDrives = inputDrives || network.Bud[k] != 0.0f;

    // The states reached, as the network's: the lead and the last input, the other states (the sum of
    // the two runs') and the last port value.
    const std::array<float, 2> leadState = lead.state();
    std::array<float, order> portState = fromPort.state(), inputState{};
    for (int k = 0; k + 1 < order; ++k)
        portState[size_t(k)] += fromInput.state()[size_t(k)];
    inputState[order - 1] = leadState[1];
    lead.restart(leadState);
    fromInput.restart(inputState);
    fromPort.restart(portState);
    return true;
}

void Calder57ChunkedToneNetwork::reset()
{
    lead.reset();
    fromInput.reset();
    fromPort.reset();
}

bool Calder57ChunkedToneNetwork::isFinite() const
{
    return lead.isFinite() && fromInput.isFinite() && fromPort.isFinite();
}

} // namespace QN::ZRB::FX::VN3
