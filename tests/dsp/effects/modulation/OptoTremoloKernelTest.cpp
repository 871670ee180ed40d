// The optical tremolo's gain follows the measured cell curve at its rate or at a note of the tempo.
#include "dsp/effects/modulation/OptoTremoloKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// The kernel is prepared first because a rate set before the sample rate is known gives an
// increment of 0. Sync is switched off last, so the knob alone sets the speed until a test turns
// sync on.
void setTremolo(OptoTremoloKernel& kernel, float rate, float depth)
{
    prepareKernel(kernel, fs);
    kernel.setRate(rate);
    kernel.setDepth(depth);
    kernel.setBpmSync(0.0f);
}
} // namespace

TEST(OptoTremoloKernel, TheGainCurvePassesEveryMeasuredPointAndPeaksAtOne)
{
    // Index is the position in the cycle, from 0 to 100. Both ends hold 0.17183, so the gain does
    // not jump where one cycle meets the next.
    struct Point
    {
        int index;
        float gain;
    };
    const auto& curve = OptoTremoloKernel::gainCurve();
    for (const Point p : {Point{0, 0.17183f},
                          {5, 0.18173f},
                          {10, 0.27493f},
                          {15, 0.51462f},
                          {20, 0.70801f},
                          {25, 0.81896f},
                          {30, 0.88068f},
                          {40, 0.94196f},
                          {50, 0.96851f},
                          {60, 0.98343f},
                          {70, 0.99461f},
                          {75, 0.99751f},
                          {78, 1.0f},
                          {80, 0.99727f},
                          {85, 0.78795f},
                          {90, 0.38055f},
                          {95, 0.21042f},
                          {100, 0.17183f}})
        EXPECT_FLOAT_EQ(curve[size_t(p.index)], p.gain) << "phase " << p.index;
    EXPECT_EQ(std::max_element(curve.begin(), curve.end()) - curve.begin(), 78);
    EXPECT_FLOAT_EQ(*std::min_element(curve.begin(), curve.end()), 0.17183f);
    // Together these two checks rule out ripples between the measured points: the gain rises over
    // entries 0 to 78, then, read backwards from entry 100, rises again over the 23 entries down
    // to 78.
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.begin() + 79));
    EXPECT_TRUE(std::is_sorted(curve.rbegin(), curve.rbegin() + 23));
}

TEST(OptoTremoloKernel, DepthSetsHowFarTheGainSwingsBelowOne)
{
    struct Case
    {
        float depth, low, high;
    };
    // A constant input of 1 makes the output the gain itself. At knob 0.5 the LFO runs at about
    // 1.44 Hz, so 2.1 s holds three cycles and both extremes are reached.
    const std::vector<float> ones(size_t(2.1f * fs), 1.0f);
    // Depth scales the distance below one: at 0.5 the low is 1 - 0.5 x (1 - 0.17183) = 0.585915,
    // while the high stays at 1.
    for (const Case c : {Case{0.0f, 1.0f, 1.0f}, {0.5f, 0.585915f, 1.0f}, {1.0f, 0.17183f, 1.0f}})
    {
        OptoTremoloKernel kernel;
        setTremolo(kernel, 0.5f, c.depth);
        const auto y = run(kernel, ones);
        const auto [low, high] = std::minmax_element(y.begin(), y.end());
        EXPECT_NEAR(*low, c.low, 1e-3f) << c.depth;
        EXPECT_NEAR(*high, c.high, 1e-3f) << c.depth;
    }
    OptoTremoloKernel unchanged;
    setTremolo(unchanged, 0.5f, 0.0f);
    const auto x = sine(440.0f, 0.5f, 4800, fs);
    // Compared exactly, so at depth 0 the gain must be 1 with no rounding error.
    EXPECT_EQ(run(unchanged, x), x);
}

TEST(OptoTremoloKernel, TheRateRunsFromHalfAHertzToTenAndTheIncrementIsTruncated)
{
    struct Case
    {
        float knob, hz;
    };
    for (const Case c : {Case{0.0f, 0.5f}, {0.5f, 0.5f + 9.5f * std::pow(0.5f, 3.3333333f)}, {1.0f, 10.0f}})
    {
        OptoTremoloKernel kernel;
        setTremolo(kernel, c.knob, 1.0f);
        // A cycle is 2^30 phase steps. At 10 Hz that is 223696.2 steps a sample, cut to 223696.
        EXPECT_EQ(kernel.lfoIncrement, int32_t(double(c.hz) * double(1u << 30) / fs)) << c.knob;
        const auto y = run(kernel, std::vector<float>(size_t(4.0f * fs), 1.0f));
        const double measured = cycleFrequency(y, fs);
        EXPECT_LE(measured, c.hz * 1.002) << c.knob;
        // Truncation loses less than one step a sample, which is fs / 2^30 or about 0.00004 Hz, so
        // only the lower bound allows for it.
        EXPECT_GE(measured, c.hz * 0.998 - fs / double(1u << 30)) << c.knob;
    }
}

TEST(OptoTremoloKernel, SyncedItRunsOneCyclePerNoteAndTheFirstSampleIsOneStepIn)
{
    OptoTremoloKernel kernel;
    setTremolo(kernel, 0.0f, 1.0f);
    kernel.setBpmSync(1.0f);
    kernel.setTempoSync(3 * 2, 120.0f); // an eighth note at 120 BPM: 4 Hz
    EXPECT_EQ(kernel.lfoIncrement, int32_t(4.0 * double(1u << 30) / fs));
    kernel.setTempoSync(3 * 2, 60.0f);
    EXPECT_EQ(kernel.lfoIncrement, int32_t(2.0 * double(1u << 30) / fs));
    // The knob's rate survives the synced spell: 0.5 Hz returns without another call to setRate.
    kernel.setBpmSync(0.0f);
    EXPECT_EQ(kernel.lfoIncrement, int32_t(0.5 * double(1u << 30) / fs));

    float one = 1.0f, out = 0.0f;
    kernel.process(&one, &out, 1);
    // The phase is still 0 before this sample, so none of the rate and sync changes above moved
    // it.
    EXPECT_EQ(kernel.lfoPhase, uint32_t(kernel.lfoIncrement));
    kernel.reset();
    EXPECT_EQ(kernel.lfoPhase, 0u);
}

TEST(OptoTremoloKernel, ARateBeforeTheSampleRateOrATempoOfZeroHoldsThePhase)
{
    OptoTremoloKernel early;
    early.setRate(1.0f); // before the sample rate is known
    EXPECT_EQ(early.lfoIncrement, 0);
    OptoTremoloKernel kernel;
    setTremolo(kernel, 1.0f, 1.0f);
    kernel.setBpmSync(1.0f);
    // With sync on, a tempo of 0 stops the LFO and does not fall back to the knob's 10 Hz, unlike
    // FlangerKernel, which returns to its free rate.
    kernel.setTempoSync(6, 0.0f);
    EXPECT_EQ(kernel.lfoIncrement, 0);
}
