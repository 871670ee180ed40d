// The single-voice chorus: its delay range, its LFO, its tone filters and the sweep it makes.
#include "dsp/effects/modulation/VarroXChorusKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
// Checks how five knobs become the settings of one delayed voice, then listens to the result.
// Width and rate together set the shortest and longest delay, rate alone the LFO period, intensity
// the wet gain, and bass and treble the filters on the voice. Most tests build a kernel through a
// small wrapper and read its fields. The later ones play tones to check the sweep, in-place
// processing, reset and out-of-range knobs.
constexpr float fs = 48000.0f;

struct Settings
{
    // The defaults let a test name only the knobs it cares about; the rest keep these values.
    float intensity = 0.7f, width = 0.7f, rate = 0.4f, bass = 0.4f, treble = 0.45f;
};

struct XChorus
{
    VarroXChorusKernel kernel;

    explicit XChorus(Settings s = {})
    {
        // The kernel is prepared before any knob is set, because delays and period are kept in
        // samples and depend on the rate.
        prepareKernel(kernel, fs);
        kernel.setIntensity(s.intensity);
        kernel.setWidth(s.width);
        kernel.setRate(s.rate);
        kernel.setBass(s.bass);
        kernel.setTreble(s.treble);
    }
};

} // namespace

TEST(VarroXChorusKernel, WidthAndRateSetTheDelayRange)
{
    struct Case
    {
        float width, rate, shortestMs, longestMs;
    } cases[] = {
        {0.0f, 0.0f, 2.475f, 2.475f},
        {0.0f, 1.0f, 2.475f, 2.475f},
        {1.0f, 0.0f, 3.9875f, 15.125f},
        {1.0f, 1.0f, 8.525f, 9.625f},
    };
    for (const Case& c : cases)
    {
        XChorus x({.width = c.width, .rate = c.rate});
        EXPECT_NEAR(x.kernel.minDelay / fs * 1000.0f, c.shortestMs, 1e-3f) << c.width << " " << c.rate;
        EXPECT_NEAR(x.kernel.maxDelay / fs * 1000.0f, c.longestMs, 1e-3f) << c.width << " " << c.rate;
    }
}

TEST(VarroXChorusKernel, RateSetsAWholeNumberOfSamplesPerCycle)
{
    // The fraction 1/64 is 0.5 to the sixth power, so the knob is very fine at its slow end: the
    // middle gives only about 0.255 Hz. The period is then cut down to whole samples.
    const float cases[][2] = {{0.0f, 0.1f}, {0.5f, 0.1f + 9.9f / 64.0f}, {1.0f, 10.0f}};
    for (const auto& c : cases)
    {
        XChorus x({.rate = c[0]});
        EXPECT_EQ(x.kernel.lfo.period, int(fs / c[1])) << c[0];
    }
}

TEST(VarroXChorusKernel, IntensityBassAndTrebleSetTheDelayedVoice)
{
    // The gain follows the square root of the knob: 0.13 + 0.385 x 0.5 = 0.3225 at a quarter turn.
    const float intensities[][2] = {{0.0f, 0.13f}, {0.25f, 0.3225f}, {1.0f, 0.515f}};
    for (const auto& c : intensities)
        EXPECT_NEAR(XChorus({.intensity = c[0]}).kernel.wetGain, c[1], 1e-6f) << c[0];

    // At 0 both filters must be flat across the band, not merely at their own frequencies. At 1
    // the bass shelf lifts the lows by 30 dB and the treble peak reaches 24 dB at 6500 Hz.
    XChorus flat({.bass = 0.0f, .treble = 0.0f}), boosted({.bass = 1.0f, .treble = 1.0f});
    for (const double hz : {20.0, 200.0, 2000.0, 6500.0, 15000.0})
    {
        EXPECT_NEAR(responseAt(flat.kernel.bassShelf, hz, fs), 1.0, 1e-4) << hz;
        EXPECT_NEAR(responseAt(flat.kernel.treblePeak, hz, fs), 1.0, 1e-4) << hz;
    }
    EXPECT_NEAR(decibels(responseAt(boosted.kernel.bassShelf, 1.0, fs)), 30.0, 0.05);
    EXPECT_NEAR(decibels(responseAt(boosted.kernel.bassShelf, 20000.0, fs)), 0.0, 0.1);
    EXPECT_NEAR(decibels(responseAt(boosted.kernel.treblePeak, 6500.0, fs)), 24.0, 0.05);
    // The output shelf is read with bass and treble at 0, and still cuts the lows by 3 dB.
    EXPECT_NEAR(decibels(responseAt(flat.kernel.outputShelf, 1.0, fs)), -3.0, 0.01);
    EXPECT_NEAR(decibels(responseAt(flat.kernel.outputShelf, 5000.0, fs)), 0.0, 0.1);
}

// The sweeping delay moves the comb's notches across a 1 kHz tone, so its level rises and falls; at
// "Width" 0 the delay stands still and so does the level.
TEST(VarroXChorusKernel, TheLfoSweepsTheCombAcrossATone)
{
    // The tone's period is 1 ms, or 48 samples, so a delay that moves by 1 ms passes through a
    // whole cycle of cancelling and adding. Even the narrowest full-width range tested above, 1.1
    // ms, covers that.
    const auto tone = sine(1000.0f, 0.3f, int(fs), fs);
    XChorus sweeping({.intensity = 1.0f, .width = 1.0f, .rate = 0.8f, .bass = 0.0f, .treble = 0.0f});
    XChorus still({.intensity = 1.0f, .width = 0.0f, .rate = 0.8f, .bass = 0.0f, .treble = 0.0f});
    EXPECT_GT(levelSwing(run(sweeping.kernel, tone), 4800, 48), 2.5);
    EXPECT_LT(levelSwing(run(still.kernel, tone), 4800, 48), 1.01);
}

TEST(VarroXChorusKernel, RunsInPlaceAndResetRestartsIt)
{
    const auto tone = sine(440.0f, 0.3f, 4800, fs);
    XChorus a, b;
    const auto expected = run(a.kernel, tone);
    // With input and output in one buffer, the kernel must be done with an input sample before
    // writing over it. An exact match with the separate buffers shows that it is.
    EXPECT_EQ(runInPlace(b.kernel, tone), expected);
    b.kernel.reset();
    // After the reset, b must repeat a's first pass exactly, which it could not do with an old
    // delay line or LFO position.
    EXPECT_EQ(run(b.kernel, tone), expected);
}

TEST(VarroXChorusKernel, ValuesBeyondTheKnobsStandAtTheNearerEnd)
{
    const float nan = std::nanf("");
    // Each wild value and the end it stands at (NaN at 0).
    const float cases[][2] = {{-1.0f, 0.0f}, {-1e30f, 0.0f}, {2.0f, 1.0f}, {1e30f, 1.0f}, {nan, 0.0f}};
    for (const auto& [wild, end] : cases)
    {
        XChorus x({.intensity = wild, .width = wild, .rate = wild, .bass = wild, .treble = wild});
        const XChorus reference({.intensity = end, .width = end, .rate = end, .bass = end, .treble = end});
        // Exact equality also rules out NaN in the kernel's fields, as NaN does not equal itself.
        EXPECT_EQ(x.kernel.minDelay, reference.kernel.minDelay) << wild;
        EXPECT_EQ(x.kernel.maxDelay, reference.kernel.maxDelay) << wild;
        EXPECT_EQ(x.kernel.wetGain, reference.kernel.wetGain) << wild;
        std::vector<float> in = sine(440.0f, 0.5f, 4864, fs), out(in.size()); // 19 blocks
        for (size_t at = 0; at < in.size(); at += 256)
            x.kernel.process(in.data() + at, out.data() + at, 256);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); })) << wild;
    }
}
