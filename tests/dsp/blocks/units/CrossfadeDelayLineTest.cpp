// The crossfading delay line changes its delay without a jump: it fades from the old read position to
// the new one.
#include "dsp/blocks/units/CrossfadeDelayLine.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::CrossfadeDelayLine;

namespace
{
CrossfadeDelayLine line(int delay, int block = 64)
{
    CrossfadeDelayLine d;
    d.setBlockSize(block);
    d.setSampleRate(48000.0f);
    d.setMaxDelaySamples(1000);
    d.setDelaySamples(delay);
    d.reset();
    return d;
}

// A ramp 1, 2, 3, ... so that every output names the input sample it came from.
std::vector<float> ramp(int frames, int from = 1)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(from + int(i));
    return x;
}
} // namespace

TEST(CrossfadeDelayLine, TheRingIsThePowerOfTwoAboveTheMaximumAndABlock)
{
    EXPECT_EQ(line(10).ringLength(), 2048);
    CrossfadeDelayLine early;
    early.setBlockSize(64);
    early.setMaxDelayMs(50.0f); // before the rate: waits for it
    EXPECT_EQ(early.ringLength(), 0);
    early.setSampleRate(48000.0f);
    EXPECT_EQ(early.ringLength(), 4096);
}

TEST(CrossfadeDelayLine, AChangeByTenSamplesCrossfadesOverTenSamples)
{
    auto d = line(20);
    std::vector<float> y(64);
    d.process(ramp(64).data(), y.data(), 64);
    EXPECT_EQ(y[63], 64.0f - 20.0f);
    d.setDelaySamples(20); // the same delay: nothing happens
    EXPECT_FALSE(d.isCrossfading());
    d.setDelaySamples(30);
    d.process(ramp(64, 65).data(), y.data(), 64);
    for (int k = 0; k < 10; ++k)
    {
        const float c = float(k) / 10.0f; // from 20 samples back towards 30 samples back
        EXPECT_FLOAT_EQ(y[size_t(k)], (1.0f - c) * float(65 + k - 20) + c * float(65 + k - 30)) << k;
    }
    for (int k = 10; k < 64; ++k)
        EXPECT_EQ(y[size_t(k)], float(65 + k - 30)) << k;
}

TEST(CrossfadeDelayLine, AChangeDuringACrossfadeFollowsRightAfterIt)
{
    auto d = line(20);
    std::vector<float> y(64);
    d.process(ramp(64).data(), y.data(), 64);
    d.setDelaySamples(60);
    d.setDelaySamples(40); // pending: the 40-sample fade to 60 runs first
    d.process(ramp(64, 65).data(), y.data(), 64);
    // 40 samples from 20 to 60 samples back, then 20 from 60 back to 40, all in this block.
    EXPECT_FLOAT_EQ(y[39], 0.025f * float(65 + 39 - 20) + 0.975f * float(65 + 39 - 60));
    EXPECT_FLOAT_EQ(y[50], 0.5f * float(65 + 50 - 60) + 0.5f * float(65 + 50 - 40));
    for (int k = 60; k < 64; ++k)
        EXPECT_EQ(y[size_t(k)], float(65 + k - 40)) << k;
    EXPECT_FALSE(d.isCrossfading());
    EXPECT_EQ(d.delaySamples(), 40);
}
