// The volume pedal reaches its gain in dB over the minimum's span, smoothly.
#include "dsp/effects/dynamics/VolumeKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

VolumeKernel volumeAt(float dB, float minimum)
{
    VolumeKernel kernel;
    bringUp(kernel, fs);
    kernel.setVolume(dB);
    kernel.setMin(minimum);
    return kernel;
}

// The settled gain of a constant input.
float settledGain(VolumeKernel& kernel)
{
    return run(kernel, std::vector<float>(size_t(fs), 1.0f)).back();
}
} // namespace

TEST(VolumeKernel, TheGainIsTheVolumeInDbOverTheMinimum)
{
    struct Case
    {
        float volume, minimum, expectedDb;
    };
    // 0 dB is unity whatever the minimum, even before a minimum arrives.
    for (const Case c : {Case{0, 0, 0}, Case{0, 15, 0}, Case{-120, 1, -120}, Case{-120, 15, -8},
                         Case{-60, 1, -60}, Case{-30, 3, -10}})
    {
        auto kernel = volumeAt(c.volume, c.minimum);
        EXPECT_NEAR(decibels(settledGain(kernel)), c.expectedDb, 0.01) << c.volume << " dB / " << c.minimum;
    }
}

TEST(VolumeKernel, AJumpReachesTheSignalWithTheSmoothersTimeConstant)
{
    auto kernel = volumeAt(0.0f, 1.0f);
    settledGain(kernel);
    kernel.setVolume(-120.0f);
    const auto y = run(kernel, std::vector<float>(2400, 1.0f));
    // A corner of 142.86 rad/s (22.7 Hz): a time constant of 7 ms, 336 samples.
    const double tau = fs / (2.0 * 71.428566);
    EXPECT_NEAR(y[size_t(tau)], std::exp(-1.0), 0.01);
    EXPECT_GT(y[0], 0.99f);
}

TEST(VolumeKernel, TheSameRateAgainKeepsTheSmoothersState)
{
    auto kernel = volumeAt(0.0f, 1.0f);
    settledGain(kernel);
    kernel.setVolume(-120.0f);
    kernel.setSampleRate(fs);
    const float one = 1.0f;
    float y = 0.0f;
    kernel.process(&one, &y, 1);
    EXPECT_GT(y, 0.99f);
}
