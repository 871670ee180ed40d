// The circuit wah: its network's peak moves with the pedal, and a moved pedal slews in 10 ms.
#include "dsp/effects/filter/KrastWahKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// At this rate the 10 ms slew is 441 samples, the count the slew test's block lengths are built
// on.
constexpr float fs = 44100.0f;

std::vector<float> impulseResponseAt(KrastWahKernel& kernel, float pedal)
{
    // The pedal is set before the reset because the reset moves the potentiometer straight to it;
    // without that order the impulse would meet a network still slewing.
    kernel.setPedal(pedal);
    kernel.reset();
    return EffectTest::run(kernel, EffectTest::impulse(8192));
}
} // namespace

TEST(KrastWahKernel, ThePeakRisesSteadilyWithThePedalFromAbout400HzToAbout2200Hz)
{
    KrastWahKernel kernel;
    EffectTest::bringUp(kernel, fs);
    std::vector<double> peaks;
    for (const float pedal : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        peaks.push_back(EffectTest::impulseResponsePeak(impulseResponseAt(kernel, pedal), fs));
    EXPECT_TRUE(EffectTest::risesBy(peaks, 1.1)) << peaks.front() << " .. " << peaks.back();
    EXPECT_NEAR(peaks.front(), 410.0, 40.0);
    EXPECT_NEAR(peaks.back(), 2200.0, 200.0);
}

TEST(KrastWahKernel, APedalJumpSlewsAcrossTenMillisecondsAndSnapsTheLastShortStep)
{
    KrastWahKernel kernel;
    EffectTest::bringUp(kernel, fs);
    kernel.setPedal(0.0f);
    kernel.reset();
    kernel.setPedal(1.0f);
    const auto x = EffectTest::sine(500.0f, 0.1f, 441, fs);
    // One sample short of the full slew: 440 steps of 1/441 put the potentiometer near 0.9977.
    EffectTest::run(kernel, std::vector<float>(x.begin(), x.begin() + 440));
    EXPECT_NEAR(kernel.potentiometerPosition(), 440.0f / 441.0f, 1e-4f);
    // The 441st step may miss 1 by float rounding, so a further sample leaves room for the snap
    // that the exact comparison needs.
    EffectTest::run(kernel, std::vector<float>(2, 0.0f));
    EXPECT_EQ(kernel.potentiometerPosition(), 1.0f);
    // At rest the network is one fixed filter: a block played twice after a reset gives the same output.
    kernel.reset();
    const auto first = EffectTest::run(kernel, x);
    kernel.reset();
    EXPECT_EQ(EffectTest::run(kernel, x), first);
}

TEST(KrastWahKernel, AResetDuringASlewPlaysTheNetworkOfThePedal)
{
    KrastWahKernel slewing, resting;
    EffectTest::bringUp(slewing, fs);
    EffectTest::bringUp(resting, fs);
    slewing.setPedal(0.0f);
    slewing.reset();
    slewing.setPedal(1.0f);
    // About 100/441, or 0.23, of the way up, so a reset that kept the slew's position would change
    // the response.
    EffectTest::run(slewing, std::vector<float>(100, 0.0f));
    slewing.reset();
    EXPECT_EQ(impulseResponseAt(slewing, 1.0f), impulseResponseAt(resting, 1.0f));
}
