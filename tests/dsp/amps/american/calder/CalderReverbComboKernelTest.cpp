#include "dsp/amps/american/calder/CalderReverbComboKernel.h"

#include "tests/dsp/amps/american/calder/WrittenSystem.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

const CalderReverbComboNumbers* const combos[] = {&CalderReverbCombos::vardenReverb,
                                                  &CalderReverbCombos::corvaneReverb};

std::unique_ptr<CalderReverbComboKernel> combo(const CalderReverbComboNumbers& numbers)
{
    auto k = std::make_unique<CalderReverbComboKernel>(numbers);
    k->setLowPowerMode(true); // the algorithmic spring: no response file needed
    prepareKernel(*k, fs, block);
    k->setDepth(0.0f);
    k->setReverb(0.0f);
    return k;
}

// The continuous tone stack the combo writes for the knobs.
ContinuousSystem<4> toneStack(const CalderReverbComboNumbers& numbers, ComboToneKnobs knobs)
{
    return writtenSystem<4>([&](auto& filter) { numbers.writeToneStack(filter, knobs); });
}

std::vector<float> burstThenSilence(float hz, float amplitude)
{
    auto x = sine(hz, amplitude, int(fs), fs);
    std::fill(x.begin() + long(fs / 4), x.end(), 0.0f);
    return x;
}
} // namespace

// Every triode passes the plate voltages listed for its grid voltages, is flat below its range, falls
// with its end slope above it and falls monotonically in between.
TEST(CalderReverbComboKernel, TriodesPassTheirRowsAndRunOutWithTheirSlopes)
{
    const double grids[] = {-2.0, -1.0, 0.0, 1.0, 2.0, 4.0};
    for (const auto* numbers : combos)
    {
        auto k = combo(*numbers);
        for (int c = 0; c < 3; ++c)
        {
            const TriodeCurveRows& rows = numbers->triodes[size_t(c)];
            const TriodeCurveStage& triode = k->triode(c);
            for (size_t g = 0; g < 6; ++g)
                EXPECT_NEAR(triode.lookup(float(grids[g])), rows.at[g], 0.02) << c << " at " << grids[g];
            EXPECT_EQ(triode.lookup(float(rows.lo) - 3.0f), triode.lookup(float(rows.lo)));
            EXPECT_NEAR(triode.lookup(float(rows.hi) + 2.0f) - triode.lookup(float(rows.hi)),
                        2.0 * rows.slopeAbove, 1e-3);
            for (float x = float(rows.lo); x < float(rows.hi); x += 0.01f)
                ASSERT_GE(triode.lookup(x), triode.lookup(x + 0.01f)) << c << " at " << x;
        }
    }
}

// Each tone knob lifts its own band of the passive stack by more than 6 dB over its travel, and the
// lowest bass and mid settings keep the stack finite.
TEST(CalderReverbComboKernel, ToneKnobsLiftTheirBands)
{
    const struct
    {
        const CalderReverbComboNumbers* numbers;
        ComboToneKnobs low, high;
        double hz;
    } cases[] = {
        {combos[0], {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, 5000.0},
        {combos[0], {0.01f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.5f}, 80.0},
        {combos[1], {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, 5000.0},
        {combos[1], {0.01f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.5f}, 80.0},
        {combos[1], {0.5f, 0.01f, 0.5f}, {0.5f, 1.0f, 0.5f}, 500.0},
    };
    for (const auto& c : cases)
    {
        const double low = magnitude(toneStack(*c.numbers, c.low), c.hz);
        const double high = magnitude(toneStack(*c.numbers, c.high), c.hz);
        EXPECT_TRUE(std::isfinite(low) && low > 0.0) << c.hz;
        EXPECT_GT(decibels(high / low), 6.0) << c.hz;
        EXPECT_LE(high, 1.0) << c.hz; // passive
    }
    auto k = combo(*combos[1]);
    k->setBass(0.0f);
    k->setMid(-1.0f);
    EXPECT_EQ(k->toneKnobs().bass, 0.01f);
    EXPECT_EQ(k->toneKnobs().mid, 0.01f);
    const auto y = run(*k, sine(220.0f, 0.5f, 4096, fs), block);
    EXPECT_TRUE(std::isfinite(rms(y)) && rms(y) > 0.0);
}

// Volume 0 mutes the whole path; the Bright switch lifts the highs at a low volume and leaves the lows.
TEST(CalderReverbComboKernel, VolumeMutesAndBrightLiftsTheHighs)
{
    for (const auto* numbers : combos)
    {
        auto k = combo(*numbers);
        k->setVolume(0.0f);
        EXPECT_LT(peak(run(*k, sine(440.0f, 1.0f, 8192, fs), block)), 1e-5f);
    }
    const auto level = [](bool bright, float hz)
    {
        auto k = combo(*combos[1]);
        k->setVolume(0.15f);
        k->setBright(bright ? 1.0f : 0.0f);
        return amplitudeAt(run(*k, sine(hz, 0.02f, 9600, fs), block), hz, fs, 4800);
    };
    EXPECT_GT(decibels(level(true, 6000.0f) / level(false, 6000.0f)), 3.0);
    EXPECT_NEAR(decibels(level(true, 100.0f) / level(false, 100.0f)), 0.0, 0.5);
}

// The spring adds a tail after a burst; at 0 there is none, and a reverb raised again after 0 starts
// from silence instead of replaying the old tail (it only hears what the preamp still rings with).
TEST(CalderReverbComboKernel, ReverbAddsATailAndRestartsFromSilence)
{
    const auto burst = burstThenSilence(500.0f, 0.3f);
    const auto tailOf = [](const std::vector<float>& y)
    { return rms(std::vector<float>(y.begin() + long(fs * 0.3f), y.end())); };
    for (const auto* numbers : combos)
    {
        auto dry = combo(*numbers), wet = combo(*numbers);
        wet->setReverb(0.316f);
        const double wetTail = tailOf(run(*wet, burst, block));
        const double dryTail = tailOf(run(*dry, burst, block));
        EXPECT_GT(wetTail, 10.0 * dryTail);

        wet->reset();
        run(*wet, std::vector<float>(burst.begin(), burst.begin() + long(fs / 4)), block);
        wet->setReverb(0.0f);
        wet->setReverb(0.316f);
        const auto after = run(*wet, std::vector<float>(size_t(fs * 0.75f), 0.0f), block);
        EXPECT_LT(rms(std::vector<float>(after.begin() + long(fs * 0.05f), after.end())), 0.1 * wetTail);
    }
}

// The tremolo swings the level at the speed it is set to; at intensity 0 the level holds.
TEST(CalderReverbComboKernel, TremoloSwingsTheLevelAtItsSpeed)
{
    for (const auto* numbers : combos)
    {
        auto k = combo(*numbers);
        const auto x = sine(1000.0f, 0.05f, int(fs), fs);
        EXPECT_LT(levelSwing(run(*k, x, block), size_t(fs / 4), 480), 1.05);
        k->reset();
        k->setSpeed(0.0f); // 3.4 Hz
        k->setDepth(1.0f);
        const auto y = run(*k, x, block);
        EXPECT_GT(levelSwing(y, size_t(fs / 4), 480), 2.0);
        // The envelope repeats after one period of 3.4 Hz.
        std::vector<float> envelope;
        for (size_t at = size_t(fs / 4); at + 480 < y.size(); at += 480)
            envelope.push_back(
                float(rms(std::vector<float>(y.begin() + long(at), y.begin() + long(at + 480)))));
        double mean = 0.0;
        for (float e : envelope)
            mean += e / double(envelope.size());
        double best = -1e30;
        size_t bestLag = 0;
        for (size_t lag = 15; lag < 45; ++lag)
        {
            double sum = 0.0;
            for (size_t i = 0; i + lag < envelope.size(); ++i)
                sum += (envelope[i] - mean) * (envelope[i + lag] - mean);
            sum /= double(envelope.size() - lag);
            if (sum > best) best = sum, bestLag = lag;
        }
        EXPECT_NEAR(double(bestLag) * 480.0 / fs, 1.0 / 3.4, 0.02);
    }
}
