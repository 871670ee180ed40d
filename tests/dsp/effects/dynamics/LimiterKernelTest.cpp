// The limiter holds its peak at -1 dBFS times the output level and clips what its attack misses.
#include "dsp/effects/dynamics/LimiterKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
// Checks the limiter's settled level, its timing and its clipping with inputs of constant
// magnitude, which keep the expected envelope simple. limiterAt supplies a new kernel for each
// case. A kernel's state carries over from one run to the next, and the last test depends on that
// until it calls reset.
constexpr double ceiling = 0.8912509;

LimiterKernel limiterAt(float limitDb, float outDb, float fs = 48000.0f)
{
    LimiterKernel kernel;
    bringUp(kernel, fs);
    kernel.setLimit(limitDb);
    kernel.setOutput(outDb);
    return kernel;
}
} // namespace

TEST(LimiterKernel, TheStaticCurveHoldsTheBoostedPeakAtTheCeilingTimesTheOutput)
{
    struct Case
    {
        float limitDb, outDb, inputDb;
    };
    for (const Case c : {Case{0, 0, -20}, Case{0, 0, -0.5f}, Case{0, 0, 6}, Case{8, -1, -20}, Case{8, -1, -6},
                         Case{15, -15, -30}, Case{15, -15, 0}})
    {
        auto kernel = limiterAt(c.limitDb, c.outDb);
        const auto y = run(kernel, square(500.0f, std::pow(10.0f, c.inputDb / 20.0f), 24000, 48000.0f));
        // With limit 8, output -1 and input -6, the boosted 2 dB is held at -1 dB and leaves at -2
        // dB.
        const double expectedDb = std::min(double(c.inputDb + c.limitDb), decibels(ceiling)) + c.outDb;
        EXPECT_NEAR(decibels(peak(y, 12000)), expectedDb, 0.01)
            << c.limitDb << ", " << c.outDb << ", " << c.inputDb;
    }
}

TEST(LimiterKernel, AttackAndReleaseTakeTheirSetTimes)
{
    // At 96 kHz the 0.1 ms attack spans 9.6 samples. Steps between 2 and 8, both above the ceiling.
    constexpr float fs = 96000.0f;
    const size_t half = size_t(fs / 2);
    std::vector<float> x(half, 2.0f);
    x.resize(2 * half, 8.0f);
    x.resize(3 * half, 2.0f);
    auto kernel = limiterAt(0.0f, 0.0f, fs);
    const auto y = run(kernel, x);
    // One sample lasts about 0.0104 ms here; at 48 kHz it would last 0.0208 ms, more than the
    // whole tolerance.
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, half - 1, 2 * half, ceiling), 8.0) / fs * 1000.0, 0.1,
                0.02);
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, 2 * half - 1, x.size(), ceiling), 2.0) / fs * 1000.0, 80.0,
                16.0);
}

TEST(LimiterKernel, WhatTheAttackMissesIsClippedAgainAfterAReset)
{
    auto kernel = limiterAt(0.0f, 0.0f);
    const std::vector<float> loud(64, 10.0f), negative(64, -10.0f);
    EXPECT_EQ(run(kernel, loud)[0], 1.0f);
    // The first 64 samples span 1.33 ms, some 13 attack times, so the gain has settled and 10 now
    // lands on the ceiling.
    EXPECT_NEAR(run(kernel, loud)[0], ceiling, 1e-3);
    kernel.reset();
    EXPECT_EQ(run(kernel, negative)[0], -1.0f);
}
