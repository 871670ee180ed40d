#include "dsp/amps/american/silver/SilverTwelvePowerAmp.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr float g = 125.0f * 1.0114943f;

std::unique_ptr<SilverTwelvePowerAmp> stage()
{
    auto p = std::make_unique<SilverTwelvePowerAmp>();
    p->setSupplyVoltage(1.0114943f);
    p->setCurrentGainA(0.0f);
    p->setCurrentGainB(0.0f);
    p->setOutputGainDb(14.517243f);
    p->prepare();
    p->setMaxBlockSize(block);
    p->setSampleRate(fs);
    return p;
}

} // namespace

TEST(SilverTwelvePowerAmp, OutputGainCarriesTheModelTrim)
{
    EXPECT_NEAR(stage()->outputGain(), 0.2077888f, 1e-6f);
}

// With no current drawn the supply follows its constant sources alone: after a reset e and f start at
// (4g, 340) and glide to (4g + 2.8, 3g + 2.1), at either rate; silence stays silent meanwhile.
TEST(SilverTwelvePowerAmp, SupplyGlidesFromItsResetStateToRest)
{
    for (const bool oversampling : {false, true})
    {
        auto p = stage();
        p->setOversampling(oversampling);
        EXPECT_FLOAT_EQ(p->supplyE(), 4.0f * g);
        EXPECT_FLOAT_EQ(p->supplyF(), 340.0f);
        const auto early = EffectTest::run(*p, std::vector<float>(size_t(fs / 100), 0.0f), block);
        // Ten milliseconds in, f is on its way up (the supply's slow pair rings in about 50 ms).
        EXPECT_GT(p->supplyF(), 345.0f) << oversampling;
        const auto rest = EffectTest::run(*p, std::vector<float>(size_t(fs), 0.0f), block);
        EXPECT_NEAR(p->supplyE(), 4.0f * g + 2.8f, 1e-3f) << oversampling;
        EXPECT_NEAR(p->supplyF(), 3.0f * g + 2.1f, 1e-3f) << oversampling;
        for (const auto* y : {&early, &rest})
            for (float v : *y)
                ASSERT_EQ(v, 0.0f) << oversampling;
        p->reset();
        EXPECT_FLOAT_EQ(p->supplyE(), 4.0f * g);
        EXPECT_FLOAT_EQ(p->supplyF(), 340.0f);
    }
}

// Turning the oversampling on or off rebuilds the supply at the new rate and restarts its glide.
TEST(SilverTwelvePowerAmp, OversamplingChangeRestartsTheSupply)
{
    auto p = stage();
    EffectTest::run(*p, std::vector<float>(size_t(fs / 2), 0.0f), block);
    for (const bool on : {true, false})
    {
        p->setOversampling(on);
        EXPECT_EQ(p->isOversampling(), on);
        EXPECT_FLOAT_EQ(p->supplyE(), 4.0f * g) << on;
        EXPECT_FLOAT_EQ(p->supplyF(), 340.0f) << on;
        EffectTest::run(*p, std::vector<float>(size_t(fs / 2), 0.0f), block);
    }
}

// The stage inverts (a low tone comes out in opposite phase) and saturates: doubling a small drive
// doubles the output, doubling a large one adds little: the curve's ends are 20.9 and 23.2, and the
// fundamental of a wave flattened to a square is 4/pi of its level.
TEST(SilverTwelvePowerAmp, StageInvertsAndSaturates)
{
    const auto amplitude = [](float hz, float drive, double* correlation = nullptr)
    {
        auto p = stage();
        const auto x = EffectTest::sine(hz, drive, int(fs / 2), fs);
        const auto y = EffectTest::run(*p, x, block);
        if (correlation)
        {
            *correlation = 0.0;
            for (size_t i = x.size() / 2; i < x.size(); ++i)
                *correlation += double(x[i]) * y[i];
        }
        return amplitudeAt(y, hz, fs, size_t(fs / 4));
    };
    double correlation = 0.0;
    amplitude(100.0f, 1.0f, &correlation);
    EXPECT_LT(correlation, 0.0);
    EXPECT_NEAR(amplitude(1000.0f, 1.0f) / amplitude(1000.0f, 0.5f), 2.0, 0.02);
    const double large = amplitude(1000.0f, 80.0f) / amplitude(1000.0f, 40.0f);
    EXPECT_GT(large, 1.0);
    EXPECT_LT(large, 1.3);
}
