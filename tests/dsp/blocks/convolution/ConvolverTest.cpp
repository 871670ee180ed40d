/*
 * Checks how a convolver divides an impulse response, without running audio through it. The tests
 * build convolvers from a decaying noise response, then read back the kind and the layout
 * belonging to it: FFT sizes, partition counts and head length. The expected numbers fix the rules
 * by which length, block size, latency mode and leading silence select a plan. The last test also
 * replaces the response in place and looks at the stored head and spectrum.
 */
#include "dsp/blocks/convolution/Convolver.h"

#include "tests/dsp/blocks/convolution/ReferenceConvolution.h"

#include <gtest/gtest.h>

using QN::ZRB::TK::Convolver;

namespace
{

std::vector<float> response(int length)
{
    return ConvolutionTesting::decayingResponse(static_cast<std::size_t>(length), 3);
}

TEST(Convolver, KindFollowsLengthAndLatency)
{
    const auto h = response(8192);
    EXPECT_EQ(Convolver(h.data(), 8191, false, 64).getKind(), 0);
    EXPECT_EQ(Convolver(h.data(), 8192, false, 64).getKind(), 1);
    EXPECT_EQ(Convolver(h.data(), 8191, true, 64).getKind(), 2);
    EXPECT_EQ(Convolver(h.data(), 8192, true, 64).getKind(), 3);
    // A response shorter than the requested block reduces the block to its own length.
    EXPECT_EQ(Convolver(h.data(), 40, false, 64).getBlockSize(), 40);
}

struct UniformCase
{
    int blockSize, length, fftSize, partitionCount;
};

TEST(Convolver, UniformLayoutTakesFftSizeAndPartitionsFromBlockAndLength)
{
    const auto h = response(2048);
    // The expected counts equal the length divided by (fftSize - blockSize), rounded up. For 513
    // taps with a block of 64 that is 513 / (256 - 64) = 2.67, so 3. One tap past 512 is enough to
    // double the FFT from 128 to 256.
    for (const auto& c :
         {UniformCase{64, 512, 128, 8}, UniformCase{64, 513, 256, 3}, UniformCase{16, 1024, 64, 22},
          UniformCase{16, 1025, 128, 10}, UniformCase{256, 2048, 512, 8}})
    {
        const Convolver convolver(h.data(), c.length, false, c.blockSize);
        const auto& layout = convolver.uniformLayout();
        EXPECT_EQ(layout.fftSize, c.fftSize) << c.length;
        EXPECT_EQ(layout.partitionCount(), c.partitionCount) << c.length;
    }
}

TEST(Convolver, MultiSegmentPlanCutsLongResponsesFromTheEnd)
{
    const auto h = response(40000);
    // A partition covers half its FFT size. The head takes 320 taps, then 256, 512, 1024 and 2048
    // bring the plan to tap 4160; the remaining 35840 taps need 9 partitions of 4096. The head's
    // 320 taps are 5 partitions of 64.
    const Convolver convolver(h.data(), 40000, false, 64);
    const auto& layout = convolver.multiSegmentLayout();
    ASSERT_EQ(layout.segments.size(), 5u);
    const int sizes[] = {8192, 4096, 2048, 1024, 512};
    const int counts[] = {9, 1, 1, 1, 1};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(layout.segments[i]->fftSize, sizes[i]);
        EXPECT_EQ(layout.segments[i]->partitionCount, counts[i]);
    }
    EXPECT_EQ(layout.headLength, 320);
    EXPECT_EQ(layout.head.fftSize, 128);
    EXPECT_EQ(layout.head.partitionCount, 5);

    const Convolver shortBlocks(h.data(), 9000, false, 32);
    ASSERT_EQ(shortBlocks.multiSegmentLayout().segments.size(), 2u);
    EXPECT_EQ(shortBlocks.multiSegmentLayout().headLength, 288);
}

struct LateStartCase
{
    int leadingZeros;
    std::vector<int> sizes, counts;
    int headLength;
    bool headIsSilent;
};

// A long response that starts late (a spring after its transit delay) leaves out the segments and the head
// its silence covers, once it reaches the 1024 segment's first sample.
TEST(Convolver, MultiSegmentPlanLeavesOutWhatALateStartCovers)
{
    auto h = response(60000);
    // Rows must go by rising leadingZeros, because h is shared and zeros written for one row stay
    // for the next. At 575 the 320-tap head is already silent but the plan is unchanged; at 576
    // the smaller segments go and the head length becomes 576. Both plans reach tap 4160 before
    // the 8192 segment: 320 + 3 * 256 + 3 * 1024, or 576 + 7 * 512.
    for (const auto& c : {LateStartCase{0, {8192, 2048, 512}, {14, 3, 3}, 320, false},
                          LateStartCase{575, {8192, 2048, 512}, {14, 3, 3}, 320, true},
                          LateStartCase{576, {8192, 1024}, {14, 7}, 576, true},
                          LateStartCase{700, {8192, 1024}, {14, 7}, 576, true}})
    {
        std::fill(h.begin(), h.begin() + c.leadingZeros, 0.0f);
        const Convolver convolver(h.data(), 60000, false, 64);
        const auto& layout = convolver.multiSegmentLayout();
        ASSERT_EQ(layout.segments.size(), c.sizes.size()) << c.leadingZeros;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
        {
            EXPECT_EQ(layout.segments[i]->fftSize, c.sizes[i]) << c.leadingZeros;
            EXPECT_EQ(layout.segments[i]->partitionCount, c.counts[i]) << c.leadingZeros;
        }
        EXPECT_EQ(layout.headLength, c.headLength) << c.leadingZeros;
        EXPECT_EQ(layout.headIsSilent, c.headIsSilent) << c.leadingZeros;
    }
}

TEST(Convolver, HeadTailLayoutKeepsTheFirstBlockAsTaps)
{
    auto h = response(100);
    Convolver convolver(h.data(), 100, true, 64);
    const auto& layout = convolver.headTailUniformLayout();
    EXPECT_EQ(layout.headLength, 64);
    EXPECT_EQ(layout.headTaps[10], h[10]);
    // 100 taps less the 64 in the head leave 36.
    EXPECT_EQ(layout.tail.irLength, 36);
    EXPECT_EQ(layout.tail.fftSize, 128);
    EXPECT_EQ(layout.tail.partitionCount(), 1);

    const std::vector<float> impulse = []
    {
        std::vector<float> v(100, 0.0f);
        // Tap 70 lies beyond the 64-tap head, so it lands at position 6 of the tail and the head
        // becomes zero.
        v[70] = 1.0f;
        return v;
    }();
    // The layout reference taken above is read again afterwards, so the replacement must update
    // the existing layout rather than build another.
    convolver.replaceImpulse(impulse.data(), 100);
    EXPECT_EQ(layout.headTaps[10], 0.0f);
    EXPECT_NEAR(layout.tail.partition(0)[0], 1.0f, 1e-6f); // DC of the moved impulse
}

} // namespace
