/*
 * Splits a discretised network with one nonlinear port into linear runs: the lead state, then the
 * other states once as driven by the input and once as driven by the port. Because those runs are
 * linear and share one matrix, their outputs simply add. design fills them and carries the state
 * over; pairSums prepares the trapezoidal inputs for them.
 */
#include "dsp/amps/american/calder57/Calder57ChunkedToneNetwork.h"

#include "dsp/blocks/convolution/SimdKernel.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
using Run = Calder57ChunkedToneNetwork::Run;
constexpr int order = Calder57ChunkedToneNetwork::order;
constexpr int stride = Calder57ChunkedToneNetwork::Network::rowStride;

// The states past the lead under one trapezoidal input of weights `drive` (per state, the lead's
// included and skipped), fed the sums v[t] = in[t] + in[t-1]: x[t] = A x[t-1] + drive v[t], out =
// weights·x[t].
Run::System trailingSystem(const float* ad, const float* drive, const std::array<float, order>& weights)
{
    Run::System s;
    for (int k = 1; k < order; ++k)
    {
        for (int j = 1; j < order; ++j)
            s.a[size_t(k - 1)][size_t(j - 1)] = ad[k * stride + j];
        s.b[size_t(k - 1)] = drive[k];
        s.d += double(weights[size_t(k)]) * drive[k];
    }
    // Putting x[t] = A x[t-1] + drive v[t] into the output gives c = weights A on the old state,
    // and weights·drive, summed above, as d.
    for (int j = 0; j + 1 < order; ++j)
        for (int k = 0; k + 1 < order; ++k)
            s.c[size_t(j)] += double(weights[size_t(k + 1)]) * s.a[size_t(k)][size_t(j)];
    return s;
}
} // namespace

bool Calder57ChunkedToneNetwork::design(const Network& network, float weight,
                                        const std::array<float, order>& weights)
{
    if (!network.portRunsAhead()) return false;
    const double ad = network.Ad[0], bud = network.Bud[0], cp = network.Cp[0];
    LeadRun::System leadSystem;
    leadSystem.a = {{{ad}}};
    leadSystem.b = {bud};
    // The port reads the new lead state, so c and d take the step into account: ad = 0.5, bud =
    // 0.25 and cp = 2 give c = 1 and d = 0.5.
    leadSystem.c = {cp * ad};
    leadSystem.d = cp * bud;
    lead.design(leadSystem);
    portFromInput = network.Du[0];
    portWeight = weight;
    fromInput.design(trailingSystem(network.Ad, network.Bud, weights));
    fromPort.design(trailingSystem(network.Ad, network.Bid, weights));
    inputDrives = false;
    // Starts past the lead. If every entry is 0, process skips fromInput and overwrites the
    // samples with the port's share.
    for (int k = 1; k < order; ++k)
        inputDrives = inputDrives || network.Bud[k] != 0.0f;

    // The states reached, as the network's, all in the port's run: the input's run may be passed over.
    std::array<float, order - 1> state = fromPort.state();
    // Both runs have the same a and c, so the summed state moves on and reads out the same from
    // either.
    for (size_t k = 0; k + 1 < size_t(order); ++k)
        state[k] += fromInput.state()[k];
    fromPort.restart(state);
    fromInput.reset();
    return true;
}

void Calder57ChunkedToneNetwork::reset()
{
    lead.reset();
    fromInput.reset();
    fromPort.reset();
    // Otherwise pairSums would add the last value from before the reset to the first one after it.
    lastInput = lastPort = 0.0f;
}

bool Calder57ChunkedToneNetwork::isFinite() const
{
    return std::isfinite(lastInput) && std::isfinite(lastPort) && lead.isFinite() && fromInput.isFinite() &&
           fromPort.isFinite();
}

VANTOR_SIMD_KERNEL float Calder57ChunkedToneNetwork::pairSums(const float* in, float* sums, int n,
                                                              float previous)
{
    if (n < 1) return previous;
    sums[0] = in[0] + previous;
    int t = 1;
    // Starting at 1 keeps the load at t - 1 inside the block. With n = 20 the vector steps begin
    // at 1 and 9, and the loop below does 17 to 19.
    for (; t + 8 <= n; t += 8)
        TK::Simd::store(sums + t, TK::Simd::load(in + t) + TK::Simd::load(in + t - 1));
    for (; t < n; ++t)
        sums[t] = in[t] + in[t - 1];
    return in[n - 1];
}

} // namespace QN::ZRB::FX::VN3
