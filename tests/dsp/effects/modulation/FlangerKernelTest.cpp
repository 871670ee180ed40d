// The flanger kernel: its LFO shape, the sweep of its notch, feedback, tempo sync and its dry path.
#include "dsp/effects/modulation/FlangerKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr float outputGain = 1.5848932f;

FlangerKernel& prepared(FlangerKernel& kernel)
{
    prepareKernel(kernel, fs);
    return kernel;
}
} // namespace

TEST(FlangerKernel, TheLfoIsARaisedCosineThatEndsJustShortOfClosing)
{
    FlangerKernel kernel;
    prepared(kernel);
    EXPECT_FLOAT_EQ(kernel.lfoTable.lookup(-1.0f), 0.0f);
    EXPECT_NEAR(kernel.lfoTable.lookup(0.0f), 0.5f - 0.5f * std::cos(3.14159265f * 32.0f / 33.0f), 1e-6f);
    EXPECT_NEAR(kernel.lfoTable.lookup(1.0f), 0.009041f, 1e-5f);
}

// At 0.1 Hz and full depth the delay is 1.35 ms at phase 0 and 1.8 ms near the middle of the cycle
// (5.16 s); the first notch of the comb, 1 / (2 delay), moves from 370 Hz down to 278 Hz.
TEST(FlangerKernel, TheNotchFollowsTheSweptDelay)
{
    FlangerKernel kernel;
    prepared(kernel);
    kernel.setMix(1.0f);
    kernel.setDepth(1.0f);
    kernel.setRate(0.0f);
    kernel.setFeedback(0.0f);
    struct Case
    {
        float at;      // s
        float notchHz; // deep there
        float openHz;  // not notched there
    };
    const Case cases[] = {{0.005f, 1000.0f / 2.7f, 1000.0f / 3.6f}, {5.13f, 1000.0f / 3.6f, 1000.0f / 2.7f}};
    for (const Case& c : cases)
        for (const float hz : {c.notchHz, c.openHz})
        {
            kernel.reset();
            const auto y = run(kernel, sine(hz, 1.0f, int(5.2f * fs), fs));
            const double level = amplitudeInWindow(y, hz, fs, c.at, 0.05f);
            if (hz == c.notchHz)
                EXPECT_LT(level, 0.05) << hz << " Hz at " << c.at << " s";
            else
                EXPECT_GT(level, 0.4) << hz << " Hz at " << c.at << " s";
        }
}

TEST(FlangerKernel, DepthNarrowsAsOneOverTheFrequencyAboveOneHertz)
{
    FlangerKernel kernel;
    prepared(kernel);
    kernel.setDepth(1.0f);
    struct Case
    {
        float rate;   // knob
        float spanMs; // twice the half sweep
    };
    for (const Case c : {Case{0.0f, 0.9f}, Case{0.3f, 0.9f}, Case{1.0f, 0.9f / 8.7f}})
    {
        kernel.setRate(c.rate);
        EXPECT_NEAR(2.0f * kernel.depthSamples / fs * 1000.0f, c.spanMs, 1e-4f) << c.rate;
        EXPECT_FLOAT_EQ(kernel.centreDelay, 0.0009f * fs);
    }
}

// An impulse through the wet path only: echoes every 0.9 ms plus the sample the feedback waits for,
// each the one before times the feedback.
TEST(FlangerKernel, FeedbackRepeatsTheEchoWithItsSign)
{
    const auto sum = [](const std::vector<float>& y, size_t from, size_t to)
    {
        double s = 0.0;
        for (size_t i = from; i < to; ++i)
            s += y[i];
        return s;
    };
    for (const float knob : {0.5f, -0.5f, -1.0f})
    {
        FlangerKernel kernel;
        prepared(kernel);
        kernel.setMix(2.0f); // wet only
        kernel.setDepth(0.0f);
        kernel.setFeedback(knob);
        std::vector<float> x(400, 0.0f);
        x[0] = 1.0f;
        const auto y = run(kernel, x);
        // 43.2 samples: the first echo lands on samples 43 and 44, the second on 87 to 89.
        EXPECT_EQ(sum(y, 0, 43), 0.0) << knob;
        const double first = sum(y, 43, 45), second = sum(y, 45, 100);
        EXPECT_NEAR(first, outputGain, 1e-4) << knob;
        EXPECT_NEAR(second / first, 0.85 * knob, 1e-4) << knob;
    }
}

TEST(FlangerKernel, TempoSyncGivesOneCyclePerNoteOnlyWhileOn)
{
    FlangerKernel kernel;
    prepared(kernel);
    kernel.setRate(0.5f); // 2.25 Hz free
    struct Case
    {
        int division, type;
        float bpm;
        float hz;
    };
    const Case cases[] = {
        {3, 0, 120.0f, 2.0f},              // a quarter at 120: 0.5 s
        {2, 2, 120.0f, 6.0f},              // an eighth triplet
        {4, 1, 60.0f, 1.0f / 3.0f},        // a dotted half at 60: 3 s
        {4, 1, 10.0f, 0.1f},               // 18 s, held at 0.1 Hz
        {3, 0, 0.0f, 0.1f + 8.6f * 0.25f}, // no tempo: the free rate
    };
    for (const Case& c : cases)
    {
        kernel.setBpmSync(0.0f);
        kernel.setTempoSync(c.division, c.type, c.bpm);
        EXPECT_FLOAT_EQ(kernel.lfoIncrement * fs, 2.25f) << "sync off";
        kernel.setBpmSync(1.0f);
        EXPECT_NEAR(kernel.lfoIncrement * fs, c.hz, 1e-4f * c.hz)
            << c.division << "/" << c.type << " at " << c.bpm;
    }
}

TEST(FlangerKernel, AtLevelZeroTheOutputIsTheDryInputRaisedByFourDecibels)
{
    FlangerKernel kernel;
    prepared(kernel);
    kernel.setMix(0.0f);
    kernel.setDepth(1.0f);
    kernel.setFeedback(1.0f);
    const auto x = sine(440.0f, 0.5f, 2048, fs);
    const auto y = runInPlace(kernel, x, 100);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(y[i], outputGain * x[i]) << i;
}
