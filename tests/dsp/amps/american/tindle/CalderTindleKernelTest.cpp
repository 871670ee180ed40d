#include "dsp/amps/american/tindle/CalderTindleKernel.h"
#include "dsp/amps/american/tindle/CalderTindlePowerStage.h"
#include "dsp/amps/american/tindle/CalderTindleStageCurves.h"
#include "dsp/amps/american/tindle/CalderTindleToneNetwork.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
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

std::unique_ptr<CalderTindleKernel> kernel(float tone, float volume, bool fullCircuit = true)
{
    auto k = std::make_unique<CalderTindleKernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(fs);
    k->setFullCircuitModel(fullCircuit);
    k->setTone(tone);
    k->setVolume(volume);
    k->reset();
    return k;
}

double gainDb(const ContinuousSystem<5>& s, double hz)
{
    return 20.0 * std::log10(magnitude(s, hz));
}

double levelAt(float hz, float amplitude, float tone, float volume, bool fullCircuit = true)
{
    auto k = kernel(tone, volume, fullCircuit);
    return amplitudeAt(EffectTest::run(*k, EffectTest::sine(hz, amplitude, int(fs / 2), fs), block), hz, fs,
                       size_t(fs / 4));
}
} // namespace

// The network's gains at 100 Hz, 1 kHz, 3 kHz and 10 kHz against the measured ones, within 0.05 dB;
// Volume 0 passes nothing.
TEST(CalderTindleKernel, ToneNetworkMeetsItsMeasuredGains)
{
    const double hz[] = {100, 1000, 3000, 10000};
    const struct
    {
        float volume, tone;
        std::array<double, 4> measured;
    } rows[] = {{0.481818f, 0.563636f, {-45.5, -46.1, -47.4, -46.4}},
                {0.999f, 1.0f, {-28.6, -29.0, -28.9, -27.5}}};
    for (const auto& r : rows)
        for (size_t f = 0; f < 4; ++f)
            EXPECT_NEAR(gainDb(calderTindleToneNetwork(r.volume, r.tone), hz[f]), r.measured[f], 0.05)
                << r.volume << " " << r.tone << " at " << hz[f];
    for (const double f : hz)
        EXPECT_LT(gainDb(calderTindleToneNetwork(0.0f, 0.5f), f), -100.0) << f;
}

// With either pot at its low end nothing passes straight through (only what the pots' 1 ohm end
// resistance lets by, 64 dB down), while between them it does.
TEST(CalderTindleKernel, ToneNetworkHasNoDirectPathAtAPotsLowEnd)
{
    const double open = std::fabs(calderTindleToneNetwork(0.5f, 0.5f).d);
    EXPECT_GT(open, 1e-4);
    EXPECT_LT(std::fabs(calderTindleToneNetwork(0.0f, 0.5f).d), 1e-3 * open);
    EXPECT_LT(std::fabs(calderTindleToneNetwork(0.5f, 0.0f).d), 1e-3 * open);
}

TEST(CalderTindleKernel, StageCurvesPassTheirKnownPoints)
{
    using CalderTindleStageCurves::Stage;
    const struct
    {
        Stage stage;
        std::vector<std::pair<float, float>> points;
        float slopeAbove;
    } rows[] = {
        {Stage::first,
         {{-3.1436f, 83.181f},
          {-1.984f, 56.5816f},
          {-0.824f, 24.2161f},
          {0.336f, -10.0837f},
          {1.496f, -45.4374f},
          {2.656f, -81.0858f},
          {3.816f, -113.706f},
          {4.976f, -135.987f},
          {6.136f, -141.962f},
          {8.4564f, -144.053f}},
         -0.22234371f},
        {Stage::second,
         {{-3.14025f, 79.7788f},
          {-0.77f, 21.8977f},
          {0.415f, -12.0183f},
          {1.6f, -46.9678f},
          {2.785f, -82.337f},
          {3.97f, -116.395f},
          {5.155f, -140.136f},
          {8.709749f, -147.394f}},
         -0.15768367f},
    };
    for (const auto& r : rows)
    {
        QN::ZRB::TK::TransferCurveTable table;
        CalderTindleStageCurves::build(table, r.stage);
        EXPECT_EQ(table.count, 1001);
        for (const auto& [x, y] : r.points)
            EXPECT_NEAR(table.lookup(x), y, 2e-3f) << int(r.stage) << " at " << x;
        EXPECT_NEAR(table.lookup(0.0f), 0.0f, 1e-4f);
        EXPECT_EQ(table.lookup(-5.0f), table.lookup(r.points.front().first));
        EXPECT_NEAR(table.lookup(10.0f + r.points.back().first) - table.lookup(r.points.back().first),
                    10.0f * r.slopeAbove, 1e-3f);
    }
}

// The power section's table meets the tubes' known values: the output on curves 0, 4 and 8, the
// currents on curve 4, and the waveshaper's points (curve 4 itself).
TEST(CalderTindleKernel, PowerTableMeetsTheKnownTubeValues)
{
    const auto curves = measuredPowerTubeCurves(*calderTindlePowerStage.measuredTube, 1201); // step 0.005
    const auto at = [](float drive) { return size_t(std::lround((drive + 3.0f) * 200.0f)); };
    const float drives[] = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f};
    const struct
    {
        int output, curve;
        std::array<float, 5> values;
    } rows[] = {
        {0, 0, {-14.1119f, -13.8879f, 0, 13.8879f, 14.1119f}},
        {0, 4, {-18.74145f, -18.57756f, 0, 18.57756f, 18.74145f}},
        {0, 8, {-23.32936f, -23.20677f, 0, 23.20677f, 23.32936f}},
        {1, 4, {-0.18951f, -0.17012f, -0.07535f, -0.17012f, -0.18951f}},
        {2, 4, {-0.06974f, -0.06194f, -0.00636f, -0.06194f, -0.06974f}},
    };
    for (const auto& r : rows)
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(curves.curve(r.output, r.curve)[at(drives[i])], r.values[i], 1e-4f)
                << r.output << "/" << r.curve << " at " << drives[i];
    const std::pair<float, float> shaper[] = {{0.0f, 0.0f},     {0.6f, 17.6861f}, {1.2f, 18.4064f},
                                              {1.8f, 18.6957f}, {2.4f, 18.7591f}, {3.0f, 18.7414f}};
    for (const auto& [x, y] : shaper)
        EXPECT_NEAR(curves.curve(0, 4)[at(x)], y, 1e-4f) << x;
}

// Volume raises the level (the network's share of it: 17 dB from the default to the top with the
// default Tone, less what the stages compress); Tone lifts the highs against the lows.
TEST(CalderTindleKernel, VolumeRaisesTheLevelAndToneTheHighs)
{
    const double quiet = levelAt(1000.0f, 0.05f, 0.5703906f, 0.2f),
                 loud = levelAt(1000.0f, 0.05f, 0.5703906f, 0.9f);
    EXPECT_GT(20.0 * std::log10(loud / quiet), 10.0);
    const auto tilt = [](float tone)
    { return 20.0 * std::log10(levelAt(6000.0f, 0.02f, tone, 0.6f) / levelAt(200.0f, 0.02f, tone, 0.6f)); };
    EXPECT_GT(tilt(1.0f), tilt(0.1f) + 3.0);
}

// The pots are held in their ranges: Volume at most 0.999, Tone at least 0.01.
TEST(CalderTindleKernel, PotsAreHeldInTheirRanges)
{
    auto k = kernel(0.5f, 0.5f);
    const struct
    {
        float tone, volume, heldTone, heldVolume;
    } rows[] = {{0.0f, 1.0f, 0.01f, 0.999f}, {-1.0f, 2.0f, 0.01f, 0.999f}, {1.5f, -0.5f, 1.0f, 0.0f}};
    for (const auto& r : rows)
    {
        k->setTone(r.tone);
        k->setVolume(r.volume);
        EXPECT_EQ(k->tonePosition(), r.heldTone);
        EXPECT_EQ(k->volumePosition(), r.heldVolume);
    }
    EXPECT_EQ(levelAt(1000.0f, 0.05f, 0.5f, 1.0f), levelAt(1000.0f, 0.05f, 0.5f, 0.999f));
}

// With the full circuit model off the waveshaper (the tubes at the middle breakpoints) stands in for
// the circuit, whose supply rests higher up the table: a level within a few dB of it, and the same
// saturation (a hundred times the input gives a few times the output).
TEST(CalderTindleKernel, WaveshaperStandsInForTheCircuit)
{
    const double circuitSmall = levelAt(500.0f, 0.01f, 0.6f, 0.8f, true);
    const double shaperSmall = levelAt(500.0f, 0.01f, 0.6f, 0.8f, false);
    EXPECT_LT(std::fabs(20.0 * std::log10(shaperSmall / circuitSmall)), 4.0);
    for (const bool fullCircuit : {true, false})
    {
        const double small = levelAt(500.0f, 0.01f, 0.6f, 0.8f, fullCircuit);
        const double loud = levelAt(500.0f, 1.0f, 0.6f, 0.8f, fullCircuit);
        EXPECT_LT(loud / small, 10.0) << fullCircuit;
        EXPECT_GT(loud / small, 1.0) << fullCircuit;
    }
}
