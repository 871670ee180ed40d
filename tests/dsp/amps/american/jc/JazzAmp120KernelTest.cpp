#include "dsp/amps/american/jc/JazzAmp120Kernel.h"

#include "tests/dsp/amps/american/jc/JcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace JcTest;

namespace
{

struct Sides
{
    std::vector<float> left, right;
};

Sides run(JazzAmp120Kernel& k, const std::vector<float>& x)
{
    Sides y{std::vector<float>(x.size()), std::vector<float>(x.size())};
    for (size_t at = 0; at < x.size(); at += block)
    {
        const float* in[2] = {x.data() + at, x.data() + at};
        float* out[2] = {y.left.data() + at, y.right.data() + at};
        k.process(in, out, int(std::min<size_t>(block, x.size() - at)));
    }
    return y;
}
} // namespace

TEST(JazzAmp120Kernel, WithTheEffectOffTheRightIsTheLeft)
{
    const auto y = run(*started<JazzAmp120Kernel>(0.0f), sine(196.0f, 0.2f, 9600, fs));
    EXPECT_EQ(y.left, y.right);
}

// With the effect on the right side is the preamp signal delayed by the chorus/vibrato and lifted by
// 22 dB, the left side the same signal through the power stage (17.78 times the curve's slope 0.68 at
// 0 for a small signal): at vibrato depth 0 the right leads by nothing and lags 512/450000 s.
TEST(JazzAmp120Kernel, TheRightSideIsTheEffectBeforeThePowerStage)
{
    const float hz = 400.0f;
    const auto x = sine(hz, 1e-3f, 24064, fs);
    const auto y = run(*started<JazzAmp120Kernel>(1.0f, 0.0f), x);
    const double ratio = amplitudeAt(y.right, hz, fs, 12000) / amplitudeAt(y.left, hz, fs, 12000);
    EXPECT_NEAR(decibels(12.589254 / (17.782794 * 0.680)), decibels(ratio), 0.1);

    // The lag of the right behind the left, by cross-correlation over whole samples.
    const double expectedLag = 512.0 / 450000.0 * fs;
    int best = 0;
    double bestSum = -1e300;
    for (int lag = 0; lag < 100; ++lag)
    {
        double sum = 0.0;
        for (size_t i = 12000; i < 20000; ++i)
            sum += double(y.left[i]) * y.right[i + size_t(lag)];
        if (sum > bestSum) bestSum = sum, best = lag;
    }
    EXPECT_NEAR(expectedLag, best, 1.0);

    // Chorus mode moves the delay with its 1 Hz triangle: the right side is not the steady vibrato one.
    const auto chorus = run(*started<JazzAmp120Kernel>(2.0f, 0.0f), x);
    EXPECT_NE(chorus.right, y.right);
    EXPECT_EQ(chorus.left, y.left);
}

// Both sides are hard-clipped at fs, oversampled curves or not; one output buffer gets the right side.
TEST(JazzAmp120Kernel, BothSidesClipAtTheLevelAndOneBufferHearsTheRight)
{
    const auto x = sine(110.0f, 8.0f, 4096, fs);
    for (bool oversampling : {false, true})
    {
        auto k = started<JazzAmp120Kernel>(2.0f);
        k->setOversampling(oversampling);
        const auto y = run(*k, x);
        for (const auto* side : {&y.left, &y.right})
            for (float v : *side)
                ASSERT_LE(std::abs(v), 0.794328f * 0.675010f * 1.000001f) << oversampling;
    }

    const auto quiet = sine(300.0f, 0.05f, 4096, fs);
    const auto sides = run(*started<JazzAmp120Kernel>(2.0f), quiet);
    auto k = started<JazzAmp120Kernel>(2.0f);
    std::vector<float> one(quiet.size());
    for (size_t at = 0; at < quiet.size(); at += block)
    {
        const float* in[2] = {quiet.data() + at, quiet.data() + at};
        float* out[2] = {one.data() + at, one.data() + at};
        k->process(in, out, block);
    }
    for (size_t i = 0; i < one.size(); ++i)
        ASSERT_EQ(sides.right[i], one[i]) << i;
}

// Before it is prepared the kernel writes silence to both outputs; a call longer than its largest block
// plays as the blocks would, each side in its place.
TEST(JazzAmp120Kernel, WritesSilenceUnpreparedAndPlaysALongCallInBlocks)
{
    const auto x = sine(300.0f, 0.3f, 8 * block + 37, fs);
    JazzAmp120Kernel unprepared;
    Sides y{std::vector<float>(x.size(), 1.0f), std::vector<float>(x.size(), 1.0f)};
    const float* in[2] = {x.data(), x.data()};
    float* out[2] = {y.left.data(), y.right.data()};
    unprepared.process(in, out, int(x.size()));
    EXPECT_EQ(y.left, std::vector<float>(x.size(), 0.0f));
    EXPECT_EQ(y.right, std::vector<float>(x.size(), 0.0f));

    const auto blocks = run(*started<JazzAmp120Kernel>(2.0f), x);
    started<JazzAmp120Kernel>(2.0f)->process(in, out, int(x.size()));
    EXPECT_EQ(y.left, blocks.left);
    EXPECT_EQ(y.right, blocks.right);
}

// Speed and Depth drive the vibrato only: in chorus mode the chorus runs at its fixed lowest speed.
TEST(JazzAmp120Kernel, SpeedAndDepthMoveTheVibratoAndNotTheChorus)
{
    const auto x = sine(330.0f, 0.1f, 9600, fs);
    for (float mode : {1.0f, 2.0f})
    {
        const auto slow = run(*started<JazzAmp120Kernel>(mode, 0.2f), x);
        auto k = started<JazzAmp120Kernel>(mode, 0.9f);
        k->setSpeed(1.0f);
        const auto fast = run(*k, x);
        EXPECT_EQ(mode == 2.0f, slow.right == fast.right) << mode;
        EXPECT_EQ(slow.left, fast.left) << mode;
    }
}
