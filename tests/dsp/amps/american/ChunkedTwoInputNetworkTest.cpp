#include "dsp/amps/american/ChunkedTwoInputNetwork.h"

#include "tests/dsp/amps/american/BlockSplitRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Network = ChunkedTwoInputNetwork<3>::Network;

// Two inputs into three coupled states; `scale` moves the poles, as a pot would.
void build(Network& n, double scale)
{
    n.clearSystem();
    const double a[3][3] = {{-300, 100, 0}, {50, -2000, 400}, {0, 300, -9000}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            n.a(r, c) = scale * a[r][c];
    n.b(0, 0) = 300.0;
    n.b(2, 1) = 5000.0;
    n.b(1, 1) = -800.0;
    n.c(0) = 1.0;
    n.c(1) = -0.5;
    n.c(2) = 0.25;
    n.d(1) = 0.1;
    ASSERT_TRUE(n.discretize(48000.0));
}

// The chunked runs over the two inputs in blocks of blockLength, the poles moved (scale 2.5) at
// redesignAt.
std::vector<float> runInBlocks(const std::vector<float>& first, const std::vector<float>& second,
                               int blockLength, int redesignAt)
{
    const int length = int(first.size());
    Network network;
    network.allocate();
    build(network, 1.0);
    ChunkedTwoInputNetwork<3> run;
    run.design(network);
    std::vector<float> out(static_cast<size_t>(length), 1.0f), scratch(static_cast<size_t>(length));
    BlockSplitRun::inBlocks(
        length, blockLength, redesignAt,
        [&]
        {
            build(network, 2.5);
            run.design(network);
        },
        [&](int start, int count) {
            run.process(first.data() + start, second.data() + start, out.data() + start, scratch.data(),
                        count);
        });
    EXPECT_TRUE(run.isFinite());
    return out;
}
} // namespace

// Whatever the block lengths, and across a redesign halfway that carries the state over, the two
// chunked runs give the network's own output to within float rounding.
TEST(ChunkedTwoInputNetwork, RunsAsTheNetworkWhateverTheBlocksAndAcrossARedesign)
{
    constexpr int length = 2000, redesignAt = 1000;
    std::vector<float> first(size_t{length}), second(size_t{length});
    for (int t = 0; t < length; ++t)
    {
        first[size_t(t)] = std::sin(0.01f * float(t));
        second[size_t(t)] = 0.5f * std::sin(0.2f * float(t) + 1.0f);
    }
    Network reference;
    reference.allocate();
    build(reference, 1.0);
    std::vector<float> expected(size_t{length});
    reference.process({first.data(), second.data()}, expected.data(), redesignAt);
    build(reference, 2.5);
    reference.process({first.data() + redesignAt, second.data() + redesignAt}, expected.data() + redesignAt,
                      length - redesignAt);
    for (int blockLength : {1, 5, 16, 77, 512})
    {
        SCOPED_TRACE(blockLength);
        BlockSplitRun::expectRoundingClose(runInBlocks(first, second, blockLength, redesignAt), expected);
    }
}

// An input that is silent at rest (a channel not selected), then heard, then silent again with the tail
// of what it was given still ringing: the network's own output in every block split, and the same
// samples whatever the split, as the runs that pass over the silence keep their place in the chunks.
TEST(ChunkedTwoInputNetwork, PassesOverASilentInputAtRestAsIfItRan)
{
    constexpr int length = 2100;
    std::vector<float> first(size_t{length}), second(size_t{length});
    for (int t = 0; t < length; ++t)
    {
        first[size_t(t)] = t >= 300 && t < 1500 ? std::sin(0.03f * float(t)) : 0.0f;
        second[size_t(t)] = t >= 700 && t < 1400 ? 0.5f * std::sin(0.2f * float(t) + 1.0f) : 0.0f;
    }
    Network reference;
    reference.allocate();
    build(reference, 1.0);
    std::vector<float> expected(size_t{length});
    reference.process({first.data(), second.data()}, expected.data(), length);
    const std::vector<float> whole = runInBlocks(first, second, length, length);
    for (int blockLength : {1, 5, 16, 77})
    {
        SCOPED_TRACE(blockLength);
        const std::vector<float> out = runInBlocks(first, second, blockLength, length);
        BlockSplitRun::expectRoundingClose(out, expected);
        EXPECT_EQ(out, whole);
    }
}

// One input given alone in place (a Mode that selects one channel) gives the samples of both inputs run
// with zeros for the other: while the other rests and while it still rings from what it was given before
// the switch, whatever the block split.
TEST(ChunkedTwoInputNetwork, OneInputAloneGivesTheSamplesOfBothWithZerosForTheOther)
{
    constexpr int length = 1600, switchAt = 700;
    std::vector<float> first(size_t{length}), second(size_t{length});
    for (int t = 0; t < length; ++t)
    {
        first[size_t(t)] = t < switchAt ? std::sin(0.03f * float(t)) : 0.0f;
        second[size_t(t)] = t >= switchAt ? 0.5f * std::sin(0.2f * float(t) + 1.0f) : 0.0f;
    }
    const std::vector<float> expected = runInBlocks(first, second, length, length);
    for (int blockLength : {1, 5, 16, 77})
    {
        SCOPED_TRACE(blockLength);
        Network network;
        network.allocate();
        build(network, 1.0);
        ChunkedTwoInputNetwork<3> run;
        run.design(network);
        int selected = 0;
        std::vector<float> out(size_t{length}), scratch(size_t{length});
        BlockSplitRun::inBlocks(
            length, blockLength, switchAt, [&] { selected = 1; },
            [&](int start, int count)
            {
                const std::vector<float>& input = selected == 0 ? first : second;
                std::copy_n(input.begin() + start, count, out.begin() + start);
                run.processOne(selected, out.data() + start, scratch.data(), count);
            });
        EXPECT_EQ(out, expected);
    }
}
