// The bucket-brigade flanger: its delay range, its LFO rate and tempo sync, its sweep, its feedback
// and its input clamp.
#include "dsp/effects/modulation/ElectricFlangerKernel.h"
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
    float rate = 0.109375f, range = 0.453125f, color = 0.625f, manual = 0.0f;
};

struct Flanger
{
    ElectricFlangerKernel kernel;

    explicit Flanger(Settings s = {})
    {
        prepareKernel(kernel, fs);
        kernel.setRate(s.rate);
        kernel.setRange(s.range);
        kernel.setColor(s.color);
        kernel.setManual(s.manual);
    }
    float lastDelayMs() const { return lastDelay(kernel.delayLine) / fs * 1000.0f; }
};

} // namespace

// "Range" sets the top of the sweep; "Manual" holds the delay there; at "Range" 0 the LFO moves nothing.
TEST(ElectricFlangerKernel, RangeAndManualSetTheDelay)
{
    struct Case
    {
        float range, manual, shortestMs, longestMs;
    } cases[] = {
        {0.0f, 0.0f, 0.5472f, 0.5472f},
        {1.0f, 1.0f, 5.7108f, 5.7108f},
        {0.5f, 1.0f, 3.1289f, 3.1289f},
        {1.0f, 0.0f, 0.5472f, 5.7108f},
    };
    const auto silence = std::vector<float>(1, 0.0f);
    for (const Case& c : cases)
    {
        Flanger f({.rate = 1.0f, .range = c.range, .manual = c.manual});
        float shortest = 1e9f, longest = 0.0f;
        for (int i = 0; i < 9600; ++i) // more than one LFO cycle
        {
            run(f.kernel, silence, 1);
            shortest = std::min(shortest, f.lastDelayMs());
            longest = std::max(longest, f.lastDelayMs());
        }
        EXPECT_NEAR(shortest, c.shortestMs, 2e-3f) << c.range << " " << c.manual;
        EXPECT_NEAR(longest, c.longestMs, 2e-3f) << c.range << " " << c.manual;
    }
}

TEST(ElectricFlangerKernel, RateAndTempoSyncSetTheLfoWithinItsLimits)
{
    EXPECT_NEAR(Flanger({.rate = 0.0f}).kernel.lfo.rate, 0.04255319f, 1e-6f);
    EXPECT_NEAR(Flanger({.rate = 1.0f}).kernel.lfo.rate, 6.2893085f, 1e-5f);
    struct Case
    {
        int division, type;
        float bpm, hz;
    } cases[] = {
        {3, 0, 120.0f, 2.0f},       // a quarter note
        {3, 2, 120.0f, 3.0f},       // a quarter triplet
        {0, 0, 120.0f, 6.2893085f}, // 16 Hz, held at the fastest rate
        {4, 1, 5.0f, 0.04255319f},  // 1/36 Hz, held at the slowest
    };
    for (const Case& c : cases)
    {
        Flanger f;
        f.kernel.setTempoSync(c.division, c.type, c.bpm);
        EXPECT_NEAR(f.kernel.lfo.rate, 0.0426f + 6.2468f * std::pow(0.109375f, 2.2346f), 1e-3f);
        f.kernel.setBpmSync(1.0f);
        EXPECT_NEAR(f.kernel.lfo.rate, c.hz, 1e-5f) << c.division << "/" << c.type;
        EXPECT_NEAR(f.kernel.lfo.increment, c.hz / fs, 1e-9f);
    }
}

// The sweeping delay moves the comb's notches across a 2 kHz tone; held by "Manual" it does not.
TEST(ElectricFlangerKernel, TheLfoSweepsTheCombAcrossATone)
{
    const auto tone = sine(2000.0f, 0.3f, int(fs / 2), fs);
    Flanger sweeping({.rate = 1.0f, .range = 1.0f, .color = 0.0f});
    Flanger held({.rate = 1.0f, .range = 1.0f, .color = 0.0f, .manual = 1.0f});
    EXPECT_GT(levelSwing(run(sweeping.kernel, tone), 4800, 48), 3.0);
    EXPECT_LT(levelSwing(run(held.kernel, tone), 4800, 48), 1.01);
}

// "Color" feeds the delayed signal back: a burst rings on with it and dies at once without it.
TEST(ElectricFlangerKernel, ColorSetsTheFeedback)
{
    std::vector<float> burst(9600, 0.0f);
    for (size_t i = 0; i < 48; ++i)
        burst[i] = 0.5f * std::sin(0.3f * float(i));
    Flanger open({.range = 0.3f, .color = 0.0f, .manual = 1.0f});
    Flanger ringing({.range = 0.3f, .color = 1.0f, .manual = 1.0f});
    const auto tail = [](const std::vector<float>& y) { // 5 to 20 ms after the burst
        return rms(std::vector<float>(y.begin() + 240, y.begin() + 960));
    };
    const double openTail = tail(run(open.kernel, burst));
    const double ringingTail = tail(run(ringing.kernel, burst));
    EXPECT_GT(ringingTail, 10.0 * openTail);
    EXPECT_LT(std::fabs(open.kernel.feedbackSample), 1e-6f);
}

// Peaks beyond the input stage's swing are flattened before the delay line and the dry path.
TEST(ElectricFlangerKernel, TheInputStageClampsLoudPeaks)
{
    Flanger a, b;
    const auto loud = run(a.kernel, sine(1000.0f, 10.0f, 4800, fs));
    const auto louder = run(b.kernel, sine(1000.0f, 100.0f, 4800, fs));
    EXPECT_LT(peak(louder), 1.5f * peak(loud));
}

TEST(ElectricFlangerKernel, RunsInPlaceAndResetRestartsIt)
{
    const auto tone = sine(440.0f, 0.3f, 4800, fs);
    Flanger a, b;
    const auto expected = run(a.kernel, tone);
    EXPECT_EQ(runInPlace(b.kernel, tone), expected);
    b.kernel.reset();
    EXPECT_EQ(run(b.kernel, tone), expected);
}
