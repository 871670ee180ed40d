// The bucket-brigade flanger kernel: its tables, its control path, its regeneration and its sweep.
#include "dsp/effects/modulation/XFlangerKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// Sets the kernel up in place at fs and returns the same reference, not a copy, so callers may
// ignore the result.
XFlangerKernel& prepared(XFlangerKernel& kernel)
{
    prepareKernel(kernel, fs);
    return kernel;
}

// The delay in ms the control path holds for the last sample of the last block.
float lastDelayMs(const XFlangerKernel& kernel, int n)
{
    // The buffer holds the delay in samples: 816 at 48 kHz reads as 816 / 48000 * 1000 = 17 ms.
    // Pass the length of the last block run, and never 0, because n - 1 would turn into a huge
    // index.
    return kernel.controlBuffer.data[size_t(n - 1)] / fs * 1000.0f;
}
} // namespace

TEST(XFlangerKernel, TheSaturationCurvePassesItsRowsWithItsEndSlopes)
{
    XFlangerKernel kernel;
    prepared(kernel);
    const auto& table = kernel.saturationTable;
    struct Row
    {
        float x, y;
    };
    for (const Row r : {Row{0.0f, 0.0f}, Row{0.1f, 0.065658f}, Row{0.5f, 0.268757f}, Row{1.0f, 0.391363f},
                        Row{1.5f, 0.484603f}, Row{2.0f, 0.569507f}})
        EXPECT_NEAR(table.lookup(r.x), r.y, 1e-6f) << r.x;
    // The entries lie 0.01 apart in x and the first one is 0, so this quotient is the slope of the
    // first step. The line below takes the last step, from 1.99 to 2.0.
    EXPECT_NEAR(table.table[1] / 0.01f, 0.65934f, 0.002f);
    EXPECT_NEAR((table.table[200] - table.table[199]) / 0.01f, 0.1652f, 0.002f);
    // Rising, with a gain y/x that only falls: compressive.
    for (int i = 2; i < table.count; ++i)
    {
        ASSERT_GT(table.table[i], table.table[i - 1]) << i;
        // Dividing by the index instead of x scales both sides alike, so the comparison still
        // holds. The loop starts at 2 because at 1 the right-hand side would divide by zero.
        ASSERT_LE(table.table[i] / float(i), table.table[i - 1] / float(i - 1)) << i;
    }
    EXPECT_FLOAT_EQ(table.lookup(5.0f), 0.569507f); // the last value holds beyond 2
}

TEST(XFlangerKernel, TheClockLawMapsTheControlVoltageToTheDelay)
{
    XFlangerKernel kernel;
    prepared(kernel);
    // The table answers in seconds, hence the factor 1000. A higher control voltage gives a
    // shorter delay.
    EXPECT_NEAR(kernel.delayTable.lookup(2.2f) * 1000.0f, 17.0f, 0.05f);
    EXPECT_NEAR(kernel.delayTable.lookup(11.38f) * 1000.0f, 0.69f, 0.005f);
    // At width 0 the delay rests at the manual position.
    kernel.setWidth(0.0f);
    struct Case
    {
        float manual, delayMs;
    };
    for (const Case c : {Case{0.0f, 17.0f}, Case{1.0f, 0.69f}})
    {
        kernel.setManual(c.manual);
        // The reset has to follow setManual: it puts the control at its new resting place. Without
        // it, 256 samples (5.3 ms) would catch only the start of a glide.
        kernel.reset();
        run(kernel, std::vector<float>(256, 0.0f));
        EXPECT_NEAR(lastDelayMs(kernel, 256), c.delayMs, 0.01f * c.delayMs) << c.manual;
    }
}

TEST(XFlangerKernel, TheControlStartsAtRestAfterResetAndGlidesToANewPosition)
{
    XFlangerKernel kernel;
    prepared(kernel);
    kernel.setWidth(0.0f);
    kernel.setManual(0.0f);
    kernel.reset();
    run(kernel, std::vector<float>(256, 0.0f));
    EXPECT_NEAR(lastDelayMs(kernel, 256), 17.0f, 0.1f);
    // No reset follows this change, so the control has to travel from 17 ms through its smoother.
    kernel.setManual(1.0f);
    run(kernel, std::vector<float>(256, 0.0f));
    const float early = lastDelayMs(kernel, 256);
    EXPECT_GT(early, 15.0f) << "a glide, not a jump";
    // Two seconds is about nine time constants of a 0.736 Hz one-pole (0.216 s each), enough to
    // arrive. The 96000 samples fill exactly 375 blocks of 256, so lastDelayMs(kernel, 256) still
    // reads the final sample.
    run(kernel, std::vector<float>(size_t(2 * fs), 0.0f), 256);
    EXPECT_NEAR(lastDelayMs(kernel, 256), 0.69f, 0.02f);
    // The 0.736 Hz smoother passes 0.59 of a 1 Hz swing.
    EXPECT_NEAR(responseAt(kernel.controlSmoother, 0.0, fs), 1.0, 1e-3);
    // A one-pole low-pass gives 1 / sqrt(1 + (1 / 0.736)^2) = 0.593 at 1 Hz.
    EXPECT_NEAR(responseAt(kernel.controlSmoother, 1.0, fs), 0.593, 0.005);
}

TEST(XFlangerKernel, RegenerationIsAHighPassThatGrowsWithItsKnob)
{
    XFlangerKernel kernel;
    prepared(kernel);
    std::vector<double> gains;
    for (const float r : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        kernel.setRegeneration(r);
        gains.push_back(responseAt(kernel.regenerationFilter, 3000.0, fs));
        // The bound is relative to the gain at 3 kHz, and it must be LE: at regeneration 0 both
        // sides are 0.
        EXPECT_LE(responseAt(kernel.regenerationFilter, 5.0, fs), 0.02 * gains.back()) << r;
    }
    EXPECT_EQ(gains[0], 0.0) << "regeneration 0 feeds nothing back";
    // The first gain is left out because it is 0, and a growth factor measured from 0 says
    // nothing.
    EXPECT_TRUE(growsBy({gains.begin() + 1, gains.end()}, 1.5));
}

// A steady tone through the comb: constant at width 0, rising and falling as the LFO moves the notch.
TEST(XFlangerKernel, TheLfoMovesTheNotchAcrossATone)
{
    struct Case
    {
        float width;
        bool swept;
    };
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}})
    {
        XFlangerKernel kernel;
        prepared(kernel);
        kernel.setWidth(c.width);
        kernel.setManual(0.5f);
        kernel.setSpeed(0.5f);
        kernel.setRegeneration(0.3f);
        // Resetting after the setters starts the run at these settings, not in a glide towards
        // them.
        kernel.reset();
        const auto y = run(kernel, sine(1000.0f, 0.2f, int(4 * fs), fs));
        std::vector<double> levels;
        // The first half second is skipped as settling time. Each 0.05 s window holds 50 periods
        // of the 1 kHz tone, and t ends below 3.9 so that the windows stay inside the 4 s signal.
        for (float t = 0.5f; t < 3.9f; t += 0.05f)
            levels.push_back(amplitudeInWindow(y, 1000.0f, fs, t, 0.05f));
        const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
        if (c.swept)
            EXPECT_GT(*hi / *lo, 3.0);
        else
            EXPECT_LT(*hi / *lo, 1.01);
    }
}

TEST(XFlangerKernel, SpeedZeroStopsTheLfoAndSyncRunsOneCyclePerNote)
{
    XFlangerKernel kernel;
    prepared(kernel);
    kernel.setSpeed(0.4f);
    run(kernel, std::vector<float>(1000, 0.0f));
    kernel.setSpeed(0.0f);
    const float phase = kernel.lfo.phase();
    run(kernel, std::vector<float>(1000, 0.0f));
    // The comparison is exact, so even a single sample's advance of the phase would fail it.
    EXPECT_EQ(kernel.lfo.phase(), phase);

    kernel.setSpeed(0.4f);
    struct Case
    {
        int division, type;
        float bpm, hz;
    };
    // At 120 bpm a beat lasts 0.5 s, giving 2 Hz; an eighth triplet lasts a third of that, giving
    // 6 Hz. At 10 bpm a dotted half is three beats of 6 s, so one cycle takes 18 s. A tempo of 0
    // falls back to the speed, 0.4 Hz.
    const Case cases[] = {
        {3, 0, 120.0f, 2.0f}, {2, 2, 120.0f, 6.0f}, {4, 1, 10.0f, 1.0f / 18.0f}, {3, 0, 0.0f, 0.4f}};
    for (const Case& c : cases)
    {
        // The previous pass left sync on, so it is switched off first. The tempo set next must
        // then be stored without touching the rate until sync is switched on.
        kernel.setBpmSync(0.0f);
        kernel.setTempoSync(c.division, c.type, c.bpm);
        EXPECT_FLOAT_EQ(kernel.lfo.rate, 0.4f) << "sync off: the speed";
        kernel.setBpmSync(1.0f);
        EXPECT_NEAR(kernel.lfo.rate, c.hz, 1e-4f * c.hz) << c.division << "/" << c.type << " at " << c.bpm;
    }
}

TEST(XFlangerKernel, FixedControlsAreSetAfterEveryPrepare)
{
    XFlangerKernel kernel({.manual = 0.33f, .regeneration = 0.33f});
    prepared(kernel);
    // Moves the knob off its fixed value, so that finding 0.33 again below can only come from
    // prepare().
    kernel.setManual(0.9f);
    kernel.release();
    EXPECT_FALSE(kernel.prepared);
    EXPECT_EQ(kernel.wetBuffer.count, 0u);
    kernel.prepare();
    EXPECT_FLOAT_EQ(kernel.manual, 0.33f);
    EXPECT_FLOAT_EQ(kernel.regeneration, 0.33f);
    XFlangerKernel free;
    prepared(free);
    EXPECT_FLOAT_EQ(free.manual, 0.5f);
}

TEST(XFlangerKernel, RunsInPlaceAndAnEmptyBlockChangesNothing)
{
    const auto x = sine(700.0f, 0.3f, 4800, fs);
    XFlangerKernel apart, inPlace;
    for (XFlangerKernel* k : {&apart, &inPlace})
    {
        prepared(*k);
        k->setRegeneration(0.8f);
        k->reset();
    }
    const auto expected = run(apart, x);
    float none = 0.0f;
    // Only this kernel gets the empty block. Had it advanced any state that shapes the sound, the
    // exact comparison with the other kernel would fail.
    inPlace.process(&none, &none, 0);
    EXPECT_EQ(runInPlace(inPlace, x), expected);
}
