// The spring reverb: its descriptor, tank filters and combs, the dry path at unity and its tail.
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/effects/reverb/hv4/Hv4EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace QN::ZRB::FX::HV4::Effects;
using namespace Hv4Harness;

namespace
{
using S = VNSpringReverb;

const ExpectedEntry springEntries[] = {
    {"Time", "s", 0.625f, continuousParameter, 0.0002f},
    {"Dry/Wet", "%", 0.3203125f, continuousParameter, 0.0002f},
};
} // namespace

TEST(VNSpringReverb, DescriptorAsPrinted)
{
    expectDescriptor(VNSpringReverb::descriptor, 1254, "Spring Reverb", "SPRING R", springEntries);
    VNSpringReverb spring;
    expectDisplays(spring, {{S::time, 1.0f, 4.9625f}, {S::dryWet, 0.5f, 25.0f}}, 2);
}

TEST(VNSpringReverb, TankFiltersAndCombsFollowTheRateAndTheTime)
{
    VNSpringReverb spring;
    EXPECT_FLOAT_EQ(spring.decayTime(), 2.6f) << "the defaults wait for the rate";
    bringUp(spring, 44100.0f);
    EXPECT_FLOAT_EQ(spring.decayTime(), 3.1765625f);
    const auto& tank = spring.springTank();
    const int at44[] = {1309, 1455, 1812, 1927}, at48[] = {1425, 1584, 1972, 2097};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(tank.comb(k).length, at44[k]);
        EXPECT_NEAR(tank.comb(k).gain, std::pow(0.001f, float(at44[k]) / (3.1765625f * 44100.0f)), 1e-6f);
    }
    // Unity at the band-pass centre (2121 Hz, slightly moved by the bilinear map), +8 dB peak at 700 Hz.
    EXPECT_NEAR(EffectTest::responseAt(tank.bandPass(), 2121.0, 44100.0), 1.0, 2e-3);
    EXPECT_LT(EffectTest::responseAt(tank.bandPass(), 200.0, 44100.0), 0.3);
    EXPECT_NEAR(EffectTest::decibels(EffectTest::responseAt(tank.peak(), 700.0, 44100.0)), 8.0, 1e-3);

    bringUp(spring, 48000.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(tank.comb(k).length, at48[k]);
}

TEST(VNSpringReverb, TheDrySignalStaysAtUnityAndTheFirstEchoArrivesAfterTheFirstComb)
{
    const auto x = EffectTest::impulse(1600);
    auto render = [&](float mix)
    {
        VNSpringReverb spring;
        bringUp(spring, 44100.0f);
        applySettled(spring, {{S::dryWet, mix}});
        const Stereo y = playMono(spring, x);
        return std::tuple{y, spring.springTank().bandPass(), spring.springTank().peak()};
    };
    const Stereo dry = std::get<0>(render(0.0f));
    EXPECT_EQ(dry.left, x);
    EXPECT_EQ(dry.right, x);

    // The first 146 samples of the echo are the band-pass and peak response to 0.4, at half gain.
    auto [wet, bandPass, peak] = render(1.0f);
    bandPass.clearState();
    peak.clearState();
    EXPECT_EQ(wet.left[0], 1.0f);
    for (int t = 1; t < 1309; ++t)
        ASSERT_EQ(wet.left[size_t(t)], 0.0f) << t;
    for (int k = 0; k < 1455 - 1309; ++k)
    {
        const float h = peak.tick(bandPass.tick(k == 0 ? 0.4f : 0.0f));
        ASSERT_NEAR(wet.left[size_t(1309 + k)], 0.5f * h, 1e-7f) << k;
        ASSERT_EQ(wet.right[size_t(1309 + k)], wet.left[size_t(1309 + k)]);
    }
}

// Every comb falls by 60 dB in the decay time, so the tail does.
TEST(VNSpringReverb, TheTailFallsSixtyDecibelsInTheTime)
{
    const float rate = 48000.0f;
    for (const float time : {0.25f, 0.5f, 1.0f})
    {
        VNSpringReverb spring;
        bringUp(spring, rate);
        applySettled(spring, {{S::time, time}, {S::dryWet, 1.0f}});
        auto y = playMono(spring, EffectTest::impulse(int(rate * (1.0f + 1.5f * spring.decayTime())))).left;
        y[0] = 0.0f; // the dry impulse
        EXPECT_NEAR(EffectTest::reverbTimeSeconds(y, rate, 0, -5, -35), spring.decayTime(),
                    0.03 * spring.decayTime())
            << time;
    }
}
