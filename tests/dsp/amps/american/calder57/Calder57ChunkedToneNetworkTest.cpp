#include "dsp/amps/american/calder57/Calder57ChunkedToneNetwork.h"

#include "tests/dsp/amps/american/BlockSplitRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB;
using namespace QN::ZRB::FX::VN3;
using Network = Calder57ChunkedToneNetwork::Network;

namespace
{
constexpr float rate = 192000.0f;

float portCurve(float open)
{
    return -50.0f * std::tanh(open);
}

// The same curve a block at a time, as the chunked run reads its port.
struct PortCurveBlock
{
    void process(const float* in, float* out, int n) const
    {
        for (int t = 0; t < n; ++t)
            out[t] = portCurve(in[t]);
    }
};

// A network whose port runs ahead: a lead pole the input drives, read by the port as grid minus lead;
// four coupled states driven by the port and (through one of them) by the input. `scale` moves the
// trailing poles, as a pot would.
void build(Network& n, float scale)
{
    std::fill(n.A, n.A + Network::matrixSize, 0.0f);
    n.a(0, 0) = -20000.0f;
    n.Bu[0] = 20000.0f;
    n.Cp[0] = -1.0f;
    n.Du[0] = 1.0f;
    const float trailing[4][4] = {
        {-2000, 500, 0, 100}, {300, -5000, 200, 0}, {0, 400, -800, 50}, {20, 0, 100, -300}};
    const float port[4] = {1000, -500, 200, 50}, input[4] = {0, 0, -400, 0};
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            n.a(r + 1, c + 1) = scale * trailing[r][c];
        n.Bi[r + 1] = port[r];
        n.Bu[r + 1] = input[r];
    }
    ASSERT_TRUE(n.discretize(rate));
}

std::vector<float> input(int n)
{
    std::vector<float> s(size_t(n), 0.0f);
    for (int t = 0; t < n; ++t)
        s[size_t(t)] = 0.8f * std::sin(0.003f * float(t)) + 0.3f * std::sin(0.11f * float(t));
    return s;
}
} // namespace

// Whatever the block lengths, and across a redesign halfway that carries the state over, the chunked
// run gives the network's own per-sample output to within float rounding.
TEST(Calder57ChunkedToneNetwork, RunsAsTheNetworkWhateverTheBlocksAndAcrossARedesign)
{
    constexpr int length = 3000, redesignAt = 1500;
    const std::array<float, 5> weights{0.0f, 0.3f, -0.2f, 0.5f, 0.1f},
        newWeights{0.0f, -0.1f, 0.4f, 0.2f, 0.3f};
    const std::vector<float> s = input(length);

    Network reference;
    reference.allocate();
    build(reference, 1.0f);
    std::vector<float> expected = s;
    std::vector<float> ports(size_t{length}, 0.0f);
    reference.processToOutput(expected.data(), expected.data(), redesignAt, ports.data(), portCurve, 0.01f,
                              weights);
    build(reference, 1.7f);
    reference.processToOutput(expected.data() + redesignAt, expected.data() + redesignAt, length - redesignAt,
                              ports.data(), portCurve, 0.02f, newWeights);
    for (int blockLength : {1, 7, 16, 61, 256})
    {
        SCOPED_TRACE(blockLength);
        Network network;
        network.allocate();
        build(network, 1.0f);
        Calder57ChunkedToneNetwork run;
        ASSERT_TRUE(run.design(network, 0.01f, weights));
        std::vector<float> out = s;
        BlockSplitRun::inBlocks(
            length, blockLength, redesignAt,
            [&]
            {
                build(network, 1.7f);
                EXPECT_TRUE(run.design(network, 0.02f, newWeights));
            },
            [&](int start, int count)
            { run.process(out.data() + start, count, ports.data(), PortCurveBlock{}); });
        EXPECT_TRUE(run.isFinite());
        BlockSplitRun::expectRoundingClose(out, expected);
    }
}

// A network whose other states feed the port cannot run ahead: the design is refused.
TEST(Calder57ChunkedToneNetwork, RefusesANetworkWhosePortDoesNotRunAhead)
{
    Network network;
    network.allocate();
    build(network, 1.0f);
    network.a(0, 2) = 300.0f;
    ASSERT_TRUE(network.discretize(rate));
    Calder57ChunkedToneNetwork run;
    EXPECT_FALSE(run.design(network, 0.01f, {}));
}
