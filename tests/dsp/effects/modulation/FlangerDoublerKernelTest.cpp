// The flanger-doubler: its soft clip, its clock tables and delay ranges, its LFO, its mix and its sweep.
#include "dsp/effects/modulation/FlangerDoublerKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

struct Settings
{
    float delay = 0.5f, width = 0.3f, speed = 0.5f, mix = 0.5f, feedback = 0.5f, mode = 0.0f;
};

struct Doubler
{
    FlangerDoublerKernel kernel;

    explicit Doubler(Settings s = {})
    {
        prepareKernel(kernel, fs);
        kernel.setDelay(s.delay);
        kernel.setWidth(s.width);
        kernel.setSpeed(s.speed);
        kernel.setMix(s.mix);
        kernel.setFeedback(s.feedback);
        kernel.setMode(s.mode);
    }
    float lastDelayMs() const { return lastDelay(kernel.delayLine) / fs * 1000.0f; }
};
} // namespace

TEST(FlangerDoublerKernel, TheSoftClipPassesItsKnownRowsAndIsOddAndMonotone)
{
    Doubler d;
    const auto& clip = d.kernel.feedbackSaturation;
    const float rows[][2] = {{0.0f, 0.0f},      {0.1f, 0.099775f}, {0.25f, 0.244452f}, {0.5f, 0.382718f},
                             {1.0f, 0.452558f}, {1.5f, 0.480752f}, {2.0f, 0.498339f},  {2.5f, 0.511101f}};
    for (const auto& row : rows)
    {
        EXPECT_NEAR(clip.lookup(row[0]), row[1], 1e-6f) << row[0];
        EXPECT_NEAR(clip.lookup(-row[0]), -row[1], 1e-6f) << row[0];
    }
    for (float x = -2.5f; x < 2.5f; x += 0.005f)
        ASSERT_LT(clip.lookup(x), clip.lookup(x + 0.005f)) << x;
    EXPECT_NEAR(clip.lookup(0.001f) / 0.001f, 1.0f, 0.01f);
    EXPECT_NEAR(clip.lookup(3.5f), 0.511101f + 0.022363663f, 1e-5f);
    EXPECT_NEAR(clip.lookup(-3.5f), -0.511101f - 0.022685528f, 1e-5f);
}

// "Width" 0 holds the control voltage at 2.2 + 8.8 x delay; voltages beyond the tables give their end
// clocks, so the delay never leaves 0.219 to 5.36 ms (short) or 15.9 to 70.05 ms (long).
TEST(FlangerDoublerKernel, DelayAndModeSetTheDelayThroughTheClockTables)
{
    struct Case
    {
        float delay, mode, ms;
    } cases[] = {
        {0.0f, 0.0f, 256000.0f / 47800.0f},
        {1.0f, 0.0f, 256000.0f / 1170000.0f},
        {0.0f, 1.0f, 4000000.0f / 57100.0f},
        {1.0f, 1.0f, 4000000.0f / 252000.0f},
        {(3.63f - 2.2f) / 8.8f, 0.0f, 256000.0f / 89600.0f},
        {(6.79f - 2.2f) / 8.8f, 1.0f, 4000000.0f / 130000.0f},
    };
    const std::vector<float> silence(int(fs), 0.0f); // the control smoother settles within a second
    for (const Case& c : cases)
    {
        Doubler d({.delay = c.delay, .width = 0.0f, .mode = c.mode});
        run(d.kernel, silence);
        EXPECT_NEAR(d.lastDelayMs(), c.ms, 0.002f * c.ms) << c.delay << " " << c.mode;
    }
}

// The LFO is a triangle between 2.4 and 10.7 at 0.03 + 19.97 x speed^6.28 Hz, starting at 6.55 going up.
TEST(FlangerDoublerKernel, TheLfoRunsItsTriangleAtItsSpeed)
{
    Doubler d({.speed = 1.0f});
    EXPECT_NEAR(d.kernel.lfoStep * fs / 16.6f, 20.0f, 1e-3f);
    const std::vector<float> one(1, 0.0f);
    float lowest = 100.0f, highest = 0.0f;
    int turns = 0;
    float direction = d.kernel.lfoDirection;
    for (int i = 0; i < int(fs); ++i)
    {
        run(d.kernel, one, 1);
        lowest = std::min(lowest, d.kernel.lfoValue);
        highest = std::max(highest, d.kernel.lfoValue);
        turns += d.kernel.lfoDirection != direction;
        direction = d.kernel.lfoDirection;
    }
    EXPECT_NEAR(lowest, 2.4f, d.kernel.lfoStep);
    EXPECT_NEAR(highest, 10.7f, d.kernel.lfoStep);
    EXPECT_NEAR(turns, 40, 1); // two turns a cycle at 20 Hz
    d.kernel.reset();
    EXPECT_EQ(d.kernel.lfoValue, 6.55f);
    EXPECT_EQ(d.kernel.lfoDirection, 1.0f);
}

TEST(FlangerDoublerKernel, MixLoadsTheDryAndTheWetPaths)
{
    const float cases[][3] = {
        {0.0f, -4.0001f, -0.0012f}, {0.5f, -3.0003f, -3.0003f}, {1.0f, -0.0012f, -4.0001f}};
    for (const auto& c : cases)
    {
        Doubler d({.mix = c[0]});
        EXPECT_NEAR(d.kernel.dryGain, c[1], 1e-4f) << c[0];
        EXPECT_NEAR(d.kernel.wetGain, c[2], 1e-4f) << c[0];
    }
    // At "Mix" 0 the input comes out as it went in, with a trace of the delayed path.
    const auto tone = sine(500.0f, 0.3f, 4800, fs);
    Doubler dry({.mix = 0.0f});
    const auto y = run(dry.kernel, tone);
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(y[i], tone[i], 1e-3f) << i;
}

// The sweeping delay moves the comb's notches across a 2 kHz tone; at "Width" 0 it stands still.
TEST(FlangerDoublerKernel, TheLfoSweepsTheCombAcrossATone)
{
    const auto tone = sine(2000.0f, 0.3f, int(fs), fs);
    Doubler sweeping({.width = 1.0f, .speed = 0.8f, .feedback = 0.0f});
    Doubler still({.width = 0.0f, .speed = 0.8f, .feedback = 0.0f});
    EXPECT_GT(levelSwing(run(sweeping.kernel, tone), 24000, 48), 3.0);
    EXPECT_LT(levelSwing(run(still.kernel, tone), 24000, 48), 1.01);
}

// A reset clears the delay line, so what was played before it is not heard after it.
TEST(FlangerDoublerKernel, RunsInPlaceAndResetRestartsIt)
{
    const auto tone = sine(440.0f, 0.3f, 4800, fs);
    Doubler a({.mode = 1.0f}), b({.mode = 1.0f});
    const auto expected = run(a.kernel, tone);
    EXPECT_EQ(runInPlace(b.kernel, tone), expected);
    b.kernel.reset();
    EXPECT_EQ(run(b.kernel, tone), expected);
}
