// The gliding delay: its repeats at the set or synced time, its feedback and level laws, the pitch of a
// glide and the longest delay.
#include "dsp/effects/delay/VarroDelayKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// A kernel at rate fs whose first glide (from 0 to the delay) has ended.
void settle(VarroDelayKernel& kernel)
{
    run(kernel, std::vector<float>(size_t(0.9f * fs), 0.0f));
    kernel.reset();
}
} // namespace

TEST(VarroDelayKernel, FeedbackAndLevelLaws)
{
    VarroDelayKernel kernel;
    EXPECT_NEAR(kernel.level, 0.891251f, 1e-6f);
    for (const auto& [x, gain] : {std::pair{0.0f, 0.0f}, {0.5f, 0.2732f}, {1.0f, 0.8414f}})
    {
        kernel.setFeedback(x);
        EXPECT_NEAR(kernel.feedbackGain, gain, 1e-4f) << x;
    }
    kernel.setLevel(0.5f);
    EXPECT_NEAR(kernel.level, 0.25f * 0.891251f, 1e-6f);
}

// An impulse repeats every delay, each repeat `feedbackGain` times the one before, the first `level`
// times the impulse (the filters pass DC at unity). Free in milliseconds or a note value at 120 BPM.
TEST(VarroDelayKernel, RepeatsAtItsTimeWithItsFeedback)
{
    struct Case
    {
        bool sync;
        float ms;
        int division, type;
        size_t delay;
    };
    for (const Case c :
         {Case{false, 250.0f, 0, 0, 12000}, Case{false, 123.4f, 0, 0, 5923}, Case{true, 0.0f, 3, 0, 24000},
          Case{true, 0.0f, 2, 1, 18000}, Case{true, 0.0f, 2, 2, 8000}})
    {
        VarroDelayKernel kernel;
        bringUp(kernel, fs);
        kernel.setLevel(1.0f);
        kernel.setFeedback(0.5f);
        kernel.setTime(c.ms);
        kernel.setTempoSync(c.division, c.type, 120.0f);
        kernel.setBpmSync(c.sync ? 1.0f : 0.0f);
        settle(kernel);
        EXPECT_EQ(kernel.delayLine.current, float(c.delay));
        const auto y = run(kernel, impulse(int(3.5f * float(c.delay)), 0));
        const auto sums = repeatSums(y, c.delay, 3);
        EXPECT_NEAR(sums[0], kernel.level, 1e-3) << c.delay;
        EXPECT_NEAR(sums[1] / sums[0], kernel.feedbackGain, 1e-3) << c.delay;
        EXPECT_NEAR(sums[2] / sums[1], kernel.feedbackGain, 1e-3) << c.delay;
        // Nothing comes back before the delay.
        EXPECT_LT(peak(std::vector<float>(y.begin() + 1, y.begin() + long(c.delay) - 20)), 1e-6f) << c.delay;
    }
}

// A change from 200 to 400 ms glides over 400 ms with the echo an octave low; back to 200 ms it glides
// over 200 ms an octave high.
TEST(VarroDelayKernel, ATimeChangeGlidesAndBendsThePitch)
{
    struct Case
    {
        float fromMs, toMs, echoHz;
    };
    for (const Case c : {Case{200.0f, 400.0f, 500.0f}, Case{400.0f, 200.0f, 2000.0f}})
    {
        VarroDelayKernel kernel;
        bringUp(kernel, fs);
        kernel.setLevel(1.0f);
        kernel.setColor(6000.0f);
        kernel.setTime(c.fromMs);
        const auto tone = sine(1000.0f, 0.1f, int(0.5f * fs), fs);
        run(kernel, tone);
        kernel.setTime(c.toMs);
        const auto x = sine(1000.0f, 0.1f, int(c.toMs * 0.001f * fs), fs);
        auto y = run(kernel, x);
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = (y[i] - x[i]) / kernel.level;
        const size_t from = y.size() / 8;
        EXPECT_GT(amplitudeAt(y, c.echoHz, fs, from), 0.06) << c.toMs;
        EXPECT_LT(amplitudeAt(y, 1000.0f, fs, from), 0.01) << c.toMs;
        EXPECT_EQ(kernel.delayLine.current, c.toMs * 0.001f * fs) << c.toMs;
    }
}

// 800 ms is the longest delay, int(0.8 fs); a longer synced note is cut there, and a note shorter than
// a sample (or a time below one sample) is a delay of 0, reached at once.
TEST(VarroDelayKernel, DelayBounds)
{
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
    {
        VarroDelayKernel kernel;
        bringUp(kernel, rate);
        kernel.setTime(800.0f);
        EXPECT_EQ(kernel.delayLine.target, float(int(0.8f * rate))) << rate;
        kernel.setTempoSync(5, 1, 40.0f); // a dotted whole note, 9 s
        kernel.setBpmSync(1.0f);
        EXPECT_EQ(kernel.delayLine.target, float(int(0.8f * rate))) << rate;
        kernel.setTempoSync(5, 1, 1e-30f); // a note too long for any integer
        EXPECT_EQ(kernel.delayLine.target, float(int(0.8f * rate))) << rate;
        kernel.setTempoSync(0, 2, 1e9f);
        EXPECT_EQ(kernel.delayLine.target, 0.0f) << rate;
        EXPECT_EQ(kernel.delayLine.current, 0.0f) << rate;
        kernel.setBpmSync(0.0f);
        kernel.setTime(0.01f);
        EXPECT_EQ(kernel.delayLine.current, 0.0f) << rate;
    }
}

// With the echo level at 0 the input passes unchanged: the treble shelf is on the line's input only.
TEST(VarroDelayKernel, LevelZeroPassesTheInputUntouched)
{
    VarroDelayKernel kernel;
    bringUp(kernel, fs);
    kernel.setTime(5.0f);
    kernel.setFeedback(1.0f);
    kernel.setLevel(0.0f);
    const auto x = sine(12000.0f, 0.5f, 4800, fs);
    EXPECT_EQ(runInPlace(kernel, x, 17), x);
}

// A lower sample rate shortens the line below a delay in use; reading stays inside it.
TEST(VarroDelayKernel, ALowerRateKeepsTheDelayInsideTheLine)
{
    VarroDelayKernel kernel;
    bringUp(kernel, 96000.0f);
    kernel.setTime(800.0f);
    run(kernel, sine(440.0f, 0.5f, 96000, 96000.0f));
    kernel.setSampleRate(44100.0f);
    EXPECT_LE(kernel.delayLine.current, float(kernel.maxDelaySamples));
    const auto y = run(kernel, sine(440.0f, 0.5f, 44100, 44100.0f));
    EXPECT_LT(peak(y), 2.0f);
}
