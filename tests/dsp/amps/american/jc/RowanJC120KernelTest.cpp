#include "dsp/amps/american/jc/RowanJC120Kernel.h"

#include "tests/dsp/amps/american/jc/JcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace JcTest;

namespace
{

std::vector<float> run(RowanJC120Kernel& k, const std::vector<float>& x)
{
    std::vector<float> y(x.size());
    for (size_t at = 0; at < x.size(); at += block)
        k.process(x.data() + at, y.data() + at, int(std::min<size_t>(block, x.size() - at)));
    return y;
}
} // namespace

// With the effect on, the power stage gets 0.09 of the dry signal plus 1.133 of the delayed one; at
// vibrato depth 0 the delay holds at 512/450000 s, so a low tone comes out |0.09 + 1.133 e^(-jωd)|
// times its level with the effect off.
TEST(RowanJC120Kernel, TheEffectMixesDryAndDelayedIntoThePowerStage)
{
    const float hz = 80.0f;
    const auto x = sine(hz, 1e-3f, 24064, fs);
    const double off = amplitudeAt(run(*started<RowanJC120Kernel>(0.0f), x), hz, fs, 12000);
    const double delay = 512.0 / 450000.0;
    const double w = 2.0 * std::numbers::pi * hz * delay;
    const double mix = std::hypot(0.09 + 1.1330330 * std::cos(w), 1.1330330 * std::sin(w));
    const double vibrato = amplitudeAt(run(*started<RowanJC120Kernel>(1.0f, 0.0f), x), hz, fs, 12000);
    EXPECT_NEAR(decibels(mix), decibels(vibrato / off), 0.1);
    // The chorus sweeps its delay up to 2.9 ms: a smaller lift that still shows the 0.09 dry share.
    const double chorus = amplitudeAt(run(*started<RowanJC120Kernel>(2.0f, 0.0f), x), hz, fs, 12000);
    EXPECT_GT(decibels(chorus / off), 1.0);
}

// A loud input ends on the clip level times the final trim; with oversampling the clipper works on four
// samples per input sample.
TEST(RowanJC120Kernel, TheOutputClipperHoldsTheLevelAndRunsFourTimesOversampled)
{
    const auto x = sine(110.0f, 8.0f, 4096, fs);
    auto plain = started<RowanJC120Kernel>(0.0f);
    const auto y = run(*plain, x);
    const int clippedAtFs = plain->clippedSamples();
    float peak = 0.0f;
    for (float v : y)
        peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, 0.794328f * 0.536180f * 1.0001f);
    EXPECT_GT(peak, 0.794328f * 0.536180f * 0.99f);

    auto wide = started<RowanJC120Kernel>(0.0f);
    wide->setOversampling(true);
    run(*wide, x);
    EXPECT_GT(clippedAtFs, 0);
    EXPECT_GT(wide->clippedSamples(), 3 * clippedAtFs);
}

// A burst of broken or huge samples leaves no state behind: the note after it is the note without it.
TEST(RowanJC120Kernel, BurstsOfBrokenSamplesLeaveNoStateBehind)
{
    const auto clean = sine(220.0f, 0.3f, 48128, fs);
    const auto reference = run(*started<RowanJC120Kernel>(1.0f), clean);
    for (float burst :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 1e30f})
    {
        auto x = clean;
        std::fill_n(x.begin() + 4000, 37, burst);
        const auto y = run(*started<RowanJC120Kernel>(1.0f), x);
        for (float v : y)
            ASSERT_TRUE(std::isfinite(v)) << burst;
        const double after = EffectTest::rms(y, 36000), expected = EffectTest::rms(reference, 36000);
        EXPECT_NEAR(0.0, decibels(after / expected), 0.1) << burst;
    }
}
