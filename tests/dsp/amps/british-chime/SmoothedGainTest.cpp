#include "dsp/amps/british-chime/SmoothedGain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr int rampSamples = 48; // 1 ms at 48 kHz

void start(SmoothedGain& g, float value, int maxBlock = block)
{
    g.setMaxBlockSize(maxBlock);
    g.prepare();
    g.setSampleRate(fs);
    g.setTarget(value);
    g.reset();
}

// The gain curve over `samples` samples, rendered and applied to ones in blocks of `size`.
std::vector<float> curveOf(SmoothedGain& g, int samples, int size = block)
{
    std::vector<float> y(size_t(samples), 1.0f);
    for (int i = 0; i < samples; i += size)
    {
        const int n = std::min(size, samples - i);
        g.renderBlock(n);
        g.applyBlock(y.data() + i, y.data() + i, n);
    }
    return y;
}

// The same through the per-sample operations.
std::vector<float> curveBySample(SmoothedGain& g, int samples)
{
    std::vector<float> y(static_cast<size_t>(samples));
    for (auto& v : y)
    {
        g.step();
        v = g.applySample(1.0f);
    }
    return y;
}
} // namespace

// From 1 to 2: a glide with the 1.59 ms time constant of the 100 Hz pole, ended at the first block
// boundary within 0.001 of the target, then a straight 1 ms line that lands on the target and holds.
TEST(SmoothedGain, GlidesWithTheTimeConstantOfItsPoleThenRampsOneMillisecondOntoTheTarget)
{
    SmoothedGain g;
    start(g, 1.0f);
    g.setTarget(2.0f);
    const auto y = curveOf(g, 2400);

    const double tauSamples = fs / (2.0 * std::numbers::pi * 100.0);
    const auto oneTau = std::find_if(y.begin(), y.end(), [](float v) { return v >= 2.0f - std::exp(-1.0f); });
    EXPECT_NEAR(double(oneTau - y.begin()), tauSamples, 1.0);

    // The glide gets within 0.001 after ln(1000) time constants; the line starts at the next block.
    const int rampStart = int(std::ceil(std::log(1000.0) * tauSamples / block)) * block;
    EXPECT_GT(std::fabs(y[size_t(rampStart) - block - 1] - 2.0f), 0.001f);
    const float glideEnd = y[size_t(rampStart) - 1];
    EXPECT_LE(std::fabs(glideEnd - 2.0f), 0.001f);
    for (int i = 0; i < rampSamples; ++i)
        EXPECT_NEAR(y[size_t(rampStart + i)], glideEnd + (2.0f - glideEnd) * float(i) / (rampSamples - 1),
                    1e-6f)
            << i;
    for (size_t i = size_t(rampStart + rampSamples - 1); i < y.size(); ++i)
        ASSERT_EQ(y[i], 2.0f) << i;
    for (int i = 1; i < rampStart; ++i)
        ASSERT_GT(y[size_t(i)], y[size_t(i) - 1]) << i;
}

// A target equal to the settled value, and a reset: the gain stays put (to the 1e-5 to which the float
// pole holds a value), then holds the exact target.
TEST(SmoothedGain, StaysPutWhenTheTargetIsWhereItStandsOrOnReset)
{
    for (const bool viaReset : {false, true})
    {
        SmoothedGain g;
        start(g, 0.7f);
        curveOf(g, 4800);
        if (viaReset)
            g.reset();
        else
            g.setTarget(0.7f);
        const auto y = curveOf(g, 3 * block);
        for (int i = 0; i < 3 * block; ++i)
            EXPECT_NEAR(y[size_t(i)], 0.7f, 1e-5f) << viaReset << " " << i;
        // The glide ends in the first block, the line fills the second, the third holds the target.
        for (int i = 2 * block; i < 3 * block; ++i)
            EXPECT_EQ(y[size_t(i)], 0.7f) << viaReset << " " << i;
    }
}

// After resetTo(v) the gain glides from v to the target.
TEST(SmoothedGain, ResetToStartsTheGlideFromTheGivenValue)
{
    SmoothedGain g;
    start(g, 1.5f);
    g.resetTo(1.0f);
    const auto y = curveOf(g, 4800);
    EXPECT_NEAR(y.front(), 1.0f, 0.01f);
    EXPECT_EQ(y.back(), 1.5f);
}

// A block longer than the maximum is silenced; the next block that fits plays again.
TEST(SmoothedGain, ABlockLongerThanTheMaximumIsSilence)
{
    SmoothedGain g;
    start(g, 0.5f, 32);
    std::vector<float> x(33, 1.0f);
    g.renderBlock(33);
    g.applyBlock(x.data(), x.data(), 33);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 0.0f);
    EXPECT_NEAR(curveOf(g, 32, 32).front(), 0.5f, 1e-5f);
}

// Stepping sample by sample gives the curve of one-sample blocks, through glide, line and hold.
TEST(SmoothedGain, StepsGiveTheCurveOfOneSampleBlocks)
{
    SmoothedGain blocks, samples;
    start(blocks, 1.0f, 1);
    start(samples, 1.0f, 1);
    for (float target : {0.25f, 3.0f})
    {
        blocks.setTarget(target);
        samples.setTarget(target);
        const auto a = curveOf(blocks, 2400, 1);
        const auto b = curveBySample(samples, 2400);
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << target << " " << i;
        EXPECT_EQ(b.back(), target);
    }
}
