// The saturated-sine tremolo: shape, depth, rate, tempo sync and the output shelf.
#include "dsp/effects/modulation/TamberTremoloKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
// Measures the tremolo mostly by feeding it a constant 1, so that the output traces the gain curve
// itself. Rate and shape together set the drive of the saturated sine, depth sets how far the gain
// swings, and a shelf colours the result. Knob or synced note ends up as a rate in Hz and then as
// a whole number of samples per cycle. Several tests therefore read the kernel's period and
// counter beside the audio.
constexpr float fs = 48000.0f;

// The setters return at once on their stored values, so the rate first moves off its starting 0 to
// make the kernel run its rate update whatever the knobs.
void setTremolo(TamberTremoloKernel& kernel, float rate, float depth, float shape)
{
    prepareKernel(kernel, fs);
    kernel.setRate(0.25f);
    // The shape goes in between the two rate calls, so the last rate update already sees it. The
    // drive depends on both: at shape 0 it is 1.0 for rate 0 and 1.5 for rate 1.
    kernel.setShape(shape);
    kernel.setRate(rate);
    kernel.setDepth(depth);
    kernel.reset();
}

std::vector<float> ones(float seconds)
{
    return std::vector<float>(size_t(seconds * fs), 1.0f);
}

// The share of samples whose gain lies within 5 % of the swing from either extreme.
double shareNearTheExtremes(const std::vector<float>& y)
{
    const auto [lowest, highest] = std::minmax_element(y.begin(), y.end());
    // The margin follows the measured swing, not a fixed range: a gain running from 0 to 1 counts
    // samples below 0.05 or above 0.95.
    const float low = *lowest, high = *highest, margin = 0.05f * (high - low);
    const auto near =
        std::count_if(y.begin(), y.end(), [&](float v) { return v < low + margin || v > high - margin; });
    return double(near) / double(y.size());
}
} // namespace

TEST(TamberTremoloKernel, ShapeDrivesTheSineFromSoftTowardsSquare)
{
    struct Case
    {
        float rate, shape, drive;
        double nearExtremesBelow, nearExtremesAbove;
    };
    // A sine spends 29 % of its cycle within 5 % of its extremes, the softly saturated one a little
    // more; a square wave nearly all of it.
    for (const Case c :
         {Case{0.0f, 0.0f, 1.0f, 0.3, 0.55}, {1.0f, 0.0f, 1.5f, 0.3, 0.55}, {0.0f, 1.0f, 13.0f, 0.8, 1.0}})
    {
        TamberTremoloKernel kernel;
        setTremolo(kernel, c.rate, 1.0f, c.shape);
        EXPECT_FLOAT_EQ(kernel.drive, c.drive);
        const auto y = run(kernel, ones(2.0f));
        // Drops the first 0.1 s, so that the start does not shift the extremes the share is
        // measured against.
        const double share = shareNearTheExtremes(std::vector<float>(y.begin() + 4800, y.end()));
        EXPECT_GT(share, c.nearExtremesBelow) << c.shape;
        EXPECT_LT(share, c.nearExtremesAbove) << c.shape;
    }
}

TEST(TamberTremoloKernel, DepthOneSwingsTheGainFullyAndDepthZeroLeavesTheShelf)
{
    TamberTremoloKernel full;
    setTremolo(full, 0.0f, 1.0f, 0.5f);
    // At 0.5 Hz a cycle lasts 2 s. After the 0.1 s that is skipped, 2.4 s remain, so both extremes
    // are met.
    const auto y = run(full, ones(2.5f));
    const auto [low, high] = std::minmax_element(y.begin() + 4800, y.end());
    EXPECT_NEAR(*low, 0.0f, 1e-3f);
    EXPECT_NEAR(*high, 1.0f, 1e-3f);

    struct Case
    {
        float hz;
        double db;
    };
    // With depth 0 the gain stands still and only the shelf is left: 50 Hz passes unchanged and 15
    // kHz loses 3 dB.
    for (const Case c : {Case{50.0f, 0.0}, {15000.0f, -3.0}})
    {
        TamberTremoloKernel none;
        setTremolo(none, 0.5f, 0.0f, 0.5f);
        const auto x = sine(c.hz, 0.5f, 9600, fs);
        EXPECT_NEAR(decibels(amplitudeAt(run(none, x), c.hz, fs, 4800) / 0.5), c.db, 0.05) << c.hz;
    }
}

TEST(TamberTremoloKernel, TheRateRunsFromHalfAHertzToThirteenPointTwo)
{
    for (const float knob : {0.0f, 0.5f, 1.0f})
    {
        TamberTremoloKernel kernel;
        setTremolo(kernel, knob, 1.0f, 0.5f);
        // The knob acts by its square, so the middle gives 3.675 Hz rather than half the range.
        const float hz = 0.5f + 12.7f * knob * knob;
        // The period is cut down to whole samples: 48000 / 13.2 = 3636.36 becomes 3636. The
        // measured frequency is therefore compared with fs over the cut period, not with hz.
        EXPECT_EQ(kernel.lfoPeriod, int32_t(fs / hz));
        EXPECT_NEAR(cycleFrequency(run(kernel, ones(4.5f)), fs), fs / float(int32_t(fs / hz)), 1e-3 * hz)
            << knob;
    }
}

TEST(TamberTremoloKernel, SyncedItRunsOncePerNoteWithinItsLimitsAndReturnsToTheKnobWhenOff)
{
    struct Case
    {
        int division, type;
        float bpm, hz;
    };
    // An eighth at 120 BPM lasts 0.25 s, giving 4 Hz. The short triplet at 200 BPM is held at the
    // upper limit, and the dotted half at 40 BPM, 4.5 s long, is raised from 0.22 Hz to 0.5. A
    // tempo of 0 gives the upper limit, not the knob's rate.
    for (const Case c : {Case{2, 0, 120.0f, 4.0f},
                         {2, 0, 60.0f, 2.0f},
                         {0, 2, 200.0f, 13.2f},
                         {4, 1, 40.0f, 0.5f},
                         {3, 0, 0.0f, 13.2f}})
    {
        TamberTremoloKernel kernel;
        setTremolo(kernel, 0.5f, 1.0f, 0.5f);
        kernel.setTempoSync(c.division, c.type, c.bpm);
        EXPECT_FLOAT_EQ(kernel.rate, 0.5f + 12.7f * 0.25f) << "sync is off";
        kernel.setBpmSync(1.0f);
        EXPECT_FLOAT_EQ(kernel.rate, c.hz) << c.division << " " << c.type << " at " << c.bpm;
        EXPECT_EQ(kernel.lfoPeriod, int32_t(fs / c.hz));
        kernel.setBpmSync(0.0f);
        EXPECT_FLOAT_EQ(kernel.rate, 0.5f + 12.7f * 0.25f);
    }
}

TEST(TamberTremoloKernel, ARateChangeKeepsThePositionWithinTheCycle)
{
    TamberTremoloKernel kernel;
    setTremolo(kernel, 0.0f, 1.0f, 0.5f);
    run(kernel, ones(0.5f)); // a quarter of the 0.5 Hz cycle
    EXPECT_NEAR(double(kernel.lfoCounter) / kernel.lfoPeriod, 0.25, 1e-4);
    kernel.setRate(1.0f);
    // The counter has to be rescaled with the period: 24000 of 96000 samples becomes about 909 of
    // 3636. A counter left alone would lie far beyond the new cycle.
    EXPECT_NEAR(double(kernel.lfoCounter) / kernel.lfoPeriod, 0.25, 1e-3);
}

TEST(TamberTremoloKernel, PlaysFiniteBeforeItsFirstRateArrives)
{
    TamberTremoloKernel kernel;
    prepareKernel(kernel, fs);
    // No knob has been set, so the LFO's range comes from the kernel's initial state and
    // prepareKernel alone.
    EXPECT_GT(kernel.lfoMax - kernel.lfoMin, 0.1f);
    for (const float v : run(kernel, sine(440.0f, 0.5f, 4800, fs)))
        ASSERT_TRUE(std::isfinite(v));
}
