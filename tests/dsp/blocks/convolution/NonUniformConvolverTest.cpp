/*
 * Checks the convolver that splits a response into a short head, a first stage and later stages
 * with larger partitions. One test fixes the planned sizes; the others process noise in place and
 * compare it with the reference convolution. They follow one order of calls: plan, set the largest
 * block, set the impulse, reset, process.
 */
#include "dsp/blocks/convolution/NonUniformConvolver.h"

#include "tests/dsp/blocks/convolution/ReferenceConvolution.h"

#include <gtest/gtest.h>

using QN::ZRB::TK::NonUniformConvolver;

namespace
{

constexpr int maxCall = 4096;

struct Stage
{
    int taps, partition;
};

// The null and count checks are ASSERTs because the lines after them dereference the stage or
// index by the count.
void expectPlan(const NonUniformConvolver& convolver, int head, Stage first, const std::vector<Stage>& stages)
{
    EXPECT_EQ(convolver.getHeadLength(), head);
    ASSERT_NE(convolver.getFirstStage(), nullptr);
    EXPECT_EQ(convolver.getFirstStage()->getTapCount(), first.taps);
    EXPECT_EQ(convolver.getFirstStage()->getPartition(), first.partition);
    ASSERT_EQ(convolver.getStageCount(), static_cast<int>(stages.size()));
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        EXPECT_EQ(convolver.getStage(static_cast<int>(i)).getTapCount(), stages[i].taps) << i;
        EXPECT_EQ(convolver.getStage(static_cast<int>(i)).getPartition(), stages[i].partition) << i;
    }
}

TEST(NonUniformConvolver, PlansHeadFirstStageAndGrowingStages)
{
    NonUniformConvolver convolver;
    // One object is planned three times, so each plan must fully replace the previous one. Here 32
    // + 96 = 128 taps, and 96 / 32 gives 3 partitions.
    convolver.plan(128, 0);
    expectPlan(convolver, 32, {96, 32}, {});
    EXPECT_EQ(convolver.getFirstStage()->getPartitionCount(), 3);

    convolver.plan(44100, 0);
    // The parts add up to the response: 32 + 480 + 3584 + 40004 = 44100. Each later stage starts
    // at twice its partition size, 512 for 256 and 4096 for 2048. The last stage needs 40004 /
    // 2048 = 19.5, so 20 partitions.
    expectPlan(convolver, 32, {480, 32}, {{3584, 256}, {40004, 2048}});
    EXPECT_EQ(convolver.getStage(1).getPartitionCount(), 20);

    convolver.plan(300000, 0);
    EXPECT_EQ(convolver.getHeadLength(), 64);
    EXPECT_EQ(convolver.getFirstStage()->getTapCount(), 960);
    EXPECT_EQ(convolver.getFirstStage()->getPartition(), 64);
}

// Input and output are the same buffer, so the convolver has to take in samples before overwriting
// them. x is a copy, which keeps the caller's input intact for the reference.
std::vector<float> convolveInPlace(NonUniformConvolver& convolver, std::vector<float> x,
                                   const std::vector<int>& calls)
{
    std::size_t done = 0;
    for (const int n : calls)
    {
        convolver.process(x.data() + done, x.data() + done, n);
        done += static_cast<std::size_t>(n);
    }
    return x;
}

struct Case
{
    int taps;
    int latency;
};

class NonUniformConvolverResponses : public testing::TestWithParam<Case>
{
};

TEST_P(NonUniformConvolverResponses, EqualsDirectConvolutionForAnyCallLengths)
{
    const auto [taps, latency] = GetParam();
    const auto h = ConvolutionTesting::decayingResponse(static_cast<std::size_t>(taps), 21);
    NonUniformConvolver convolver;
    convolver.plan(taps, latency);
    convolver.setMaxBlockSize(maxCall);
    convolver.setImpulse(h.data(), taps);
    convolver.reset();
    const std::size_t total = std::max<std::size_t>(3 * static_cast<std::size_t>(taps), 100000);
    const auto x = ConvolutionTesting::noise(total, 6);
    // 31, 32 and 33 surround the 32-tap head and first partition.
    const auto calls = ConvolutionTesting::callLengths(total, maxCall, static_cast<std::uint32_t>(taps),
                                                       {1, 31, 32, 33, 1000, maxCall});
    const auto y = convolveInPlace(convolver, x, calls);
    // The delay obtained is the requested latency rounded down to an even number: 37 gives 36, 512
    // stays 512.
    const auto delay = static_cast<std::size_t>(2 * (latency / 2));
    EXPECT_LT(ConvolutionTesting::relativeError(y, ConvolutionTesting::referenceConvolution(x, h, delay)),
              2e-6);

    // Nothing of the noise may remain after a reset, although plan and impulse are kept.
    convolver.reset();
    const auto silent = convolveInPlace(convolver, std::vector<float>(total, 0.0f), calls);
    EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
}

// Case{0, 0} has an empty response, so its reference is silence and the error is measured as an
// absolute value.
INSTANTIATE_TEST_SUITE_P(Plans, NonUniformConvolverResponses,
                         testing::Values(Case{0, 0}, Case{1, 0}, Case{20, 0}, Case{128, 0}, Case{700, 0},
                                         Case{5000, 0}, Case{44100, 0}, Case{4096, 512}, Case{3000, 37}));

TEST(NonUniformConvolver, ShortResponseLeavesPlannedTapsSilent)
{
    const auto h = ConvolutionTesting::decayingResponse(600, 2);
    NonUniformConvolver convolver;
    convolver.plan(2000, 0);
    convolver.setMaxBlockSize(256);
    // Only 600 of the 2000 planned taps are supplied; the other 1400 must act as zeros, so the
    // output matches the short response alone.
    convolver.setImpulse(h.data(), 600);
    convolver.reset();
    const auto x = ConvolutionTesting::noise(20000, 3);
    const auto y = convolveInPlace(convolver, x, ConvolutionTesting::callLengths(x.size(), 256, 4));
    EXPECT_LT(ConvolutionTesting::relativeError(y, ConvolutionTesting::referenceConvolution(x, h)), 2e-6);
}

} // namespace
