/*
 * Checks the per-block work quota that a segmented convolution line reports after load, for
 * several block sizes, FFT sizes and partition counts.
 */
#include "dsp/blocks/convolution/SegmentedLine.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::OutputRing;
using QN::ZRB::TK::Conv::Impl::SegmentedLine;

namespace
{

TEST(SegmentedLine, SpreadQuotaFinishesAPeriodsWorkInItsSpreadBlocks)
{
    struct Case
    {
        int blockSize, fftSize, partitions, quota;
    };
    // W = (N − 2)·(partitions − 1) floats over K − 3 spread blocks, rounded up to whole fours.
    for (const auto& c :
         {Case{64, 8192, 3, 272}, Case{64, 512, 2, 512}, Case{64, 512, 1, 0}, Case{32, 1024, 5, 316}})
    {
        OutputRing ring(c.blockSize + 8192);
        SegmentedLine line(c.blockSize, c.fftSize, ring);
        const std::vector<float> spectrum(static_cast<std::size_t>(c.fftSize + 2), 0.0f);
        const std::vector<const float*> partitions(static_cast<std::size_t>(c.partitions), spectrum.data());
        line.load(partitions.data(), c.partitions);
        // K is fftSize / (2 · blockSize): the first case has K = 64 and W = 8190 · 2 = 16380, and
        // 16380 / 61 ≈ 268.5 goes up to 272. One partition leaves W = 0.
        EXPECT_EQ(line.getQuota(), c.quota) << c.fftSize << " " << c.partitions;
    }
}

} // namespace
