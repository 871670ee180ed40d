#include "dsp/amps/bass-acoustic/PhotocellCompressor.h"

#include <gtest/gtest.h>

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

// The compressor as the bass head sets it up, at full amount.
std::unique_ptr<PhotocellCompressor> compressor(float amount = 1.0f)
{
    auto c = std::make_unique<PhotocellCompressor>();
    c->prepare();
    c->setSampleRate(fs);
    c->setSmoothingFrequency(500.0f);
    c->setAmount(amount);
    c->setDetectorScale(0.4f);
    c->setMakeupDb(10.0f);
    return c;
}

// The gain of the last sample after `seconds` of a constant input.
double steadyGain(PhotocellCompressor& c, float level, double seconds)
{
    std::vector<float> x(size_t(seconds * fs), level);
    c.process(x.data(), int(x.size()));
    return x.back() / level;
}

// Steps of the cell from the resistance `start` under a light, and how many times its distance to the
// settled resistance fell by 20 dB.
double decadesAfter(PhotocellCompressor& c, float start, float light, int steps)
{
    const float target = c.settledResistance(light);
    float r = start;
    for (int i = 0; i < steps; ++i)
        r = c.cellStep(light);
    return std::log10((start - target) / (r - target));
}
} // namespace

TEST(PhotocellCompressor, LedAndCellCurvesPassTheirPoints)
{
    auto c = compressor();
    const struct
    {
        float volts;
        double amps;
    } led[] = {{1.0f, 4.3e-7},  {1.7f, 9.3e-7},  {2.0f, 5.2e-6},  {2.5f, 1.56e-4},
               {3.0f, 1.19e-3}, {4.0f, 4.70e-3}, {5.0f, 8.61e-3}, {10.0f, 0.0291}};
    for (const auto& p : led)
        EXPECT_NEAR(c->ledCurrent(p.volts), p.amps, 2e-3 * p.amps) << p.volts;
    EXPECT_NEAR(c->ledCurrent(1.5f), 0.0, 1e-6); // practically dark
    EXPECT_NEAR(c->ledCurrent(12.0f) - c->ledCurrent(11.0f), 0.0041388, 1e-6);
    for (float v = 0.0f, last = -1.0f; v <= 12.0f; v += 0.01f)
    {
        ASSERT_GE(c->ledCurrent(v), last) << v;
        last = c->ledCurrent(v);
    }

    const struct
    {
        float light, ohms;
    } cell[] = {{1e-6f, 1e6f}, {5e-5f, 1e6f},   {1e-4f, 1e5f},   {2e-4f, 7e3f}, {3e-4f, 3e3f},
                {1e-3f, 1e3f}, {1e-2f, 200.0f}, {0.04f, 100.0f}, {1.0f, 100.0f}};
    for (const auto& p : cell)
        EXPECT_NEAR(c->settledResistance(p.light), p.ohms, 2e-3 * p.ohms) << p.light;
}

// The distance to the settled resistance falls by 20 dB in the attack time (falling resistance) or the
// release time (rising), both set by the light: at 2 mA and below, at 40 mA and above, and halfway.
TEST(PhotocellCompressor, CellFollowsTheLightWithItsAttackAndReleaseTimes)
{
    const struct
    {
        float light;
        bool release;
        double ms;
    } cases[] = {{0.001f, false, 1.0}, {0.021f, false, 0.685}, {0.1f, false, 0.37},
                 {0.0f, true, 7560.0}, {0.001f, true, 7560.0}, {0.021f, true, 6240.0}};
    for (const auto& k : cases)
    {
        auto c = compressor();
        float start = PhotocellCompressor::darkResistance;
        if (k.release)
            for (int i = 0; i < 4800; ++i)
                start = c->cellStep(1.0f); // bright: down to 100 Ω
        const int steps = k.release ? 4800 : 40;
        // Within 2 % of the time: the cell's float state holds a slow release to about that.
        EXPECT_NEAR(decadesAfter(*c, start, k.light, steps) * k.ms * fs / 1000.0 / steps, 1.0, 0.02)
            << k.light << (k.release ? " release" : " attack");
    }
}

// The static curve over steady inputs: the dark cell's gain for small signals, falling monotonically with
// the level to the bright cell's 100 Ω divider for very loud ones.
TEST(PhotocellCompressor, StaticCurveRunsFromTheDarkToTheBrightCell)
{
    const double makeup = 10.0, scale = 0.4;
    const double darkLeg = (1e6 + 100.0) * 50000.0 / (1e6 + 100.0 + 50000.0);
    const double dark = PhotocellCompressor::ratioGain * std::pow(10.0, makeup / 20.0) * scale * darkLeg /
                        (darkLeg + 330000.0);
    EXPECT_NEAR(20.0 * std::log10(dark), 1.7, 0.05);
    const double bright = PhotocellCompressor::ratioGain * std::pow(10.0, makeup / 20.0) * scale * 0.0006;

    double last = 0.0;
    for (const float level : {1e-3f, 0.1f, 1.0f, 2.0f, 3.0f, 5.0f, 10.0f, 100.0f, 1e3f, 1e4f})
    {
        auto c = compressor();
        const double g = steadyGain(*c, level, 0.5);
        if (level <= 0.1f)
        {
            EXPECT_NEAR(g, dark, 1e-3 * dark) << level;
        }
        if (level >= 1e4f)
        {
            EXPECT_NEAR(g, bright, 0.01 * bright) << level;
        }
        EXPECT_LE(g, last > 0.0 ? last * (1.0 + 1e-6) : g) << level;
        last = g;
    }
}

// Below the LED's threshold the cell stays dark and the gain glides from 0 to the dark gain as the step
// response of a critically damped low-pass at the smoothing frequency: 1 - (1 + wt) exp(-wt).
TEST(PhotocellCompressor, GainGlidesThroughTheCriticallyDampedSmoothing)
{
    for (const float hz : {10.0f, 100.0f})
    {
        auto c = compressor();
        c->setSmoothingFrequency(hz);
        const double settled = steadyGain(*c, 1e-3f, 1.0);
        c->reset();
        std::vector<float> x(size_t(fs / hz), 1e-3f);
        c->process(x.data(), int(x.size()));
        const double w = 2.0 * std::numbers::pi * hz;
        for (const double wt : {0.5, 1.0, 2.0, 4.0})
        {
            const auto n = size_t(wt / w * fs);
            EXPECT_NEAR(x[n] / 1e-3 / settled, 1.0 - (1.0 + wt) * std::exp(-wt), 0.01)
                << hz << " Hz, wt " << wt;
        }
        EXPECT_EQ(c->resistance(), PhotocellCompressor::darkResistance);
    }
}

// A loud input pulls the cell to 100 Ω with the 0.37 ms attack; silence then lets it recover with the
// 7560 ms release.
TEST(PhotocellCompressor, LoudInputAttacksAndSilenceReleases)
{
    auto c = compressor();
    std::vector<float> x(48, 1e4f);
    c->process(x.data(), int(x.size()));
    EXPECT_NEAR(std::log10((1e6 - 100.0) / (c->resistance() - 100.0)), 48.0 / (0.37e-3 * fs),
                0.02 * 48.0 / (0.37e-3 * fs));

    const float from = c->resistance();
    x.assign(size_t(fs), 0.0f);
    c->process(x.data(), int(x.size()));
    const double decades = std::log10((1e6 - from) / (1e6 - c->resistance()));
    EXPECT_NEAR(decades, 1000.0 / 7560.0, 0.02 * 1000.0 / 7560.0);
}

TEST(PhotocellCompressor, ZeroAmountPassesBitForBit)
{
    auto c = compressor(0.0f);
    std::vector<float> x(100);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 3.0f * std::sin(0.1f * float(i));
    const std::vector<float> in = x;
    c->process(x.data(), int(x.size()));
    EXPECT_EQ(x, in);
    EXPECT_EQ(c->resistance(), PhotocellCompressor::darkResistance);
}
