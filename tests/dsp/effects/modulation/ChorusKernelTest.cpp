// The chorus kernel: its dry path, the sweep of its notch and its channel layouts.
#include "dsp/effects/modulation/ChorusKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr float outputGain = 1.2589254f;

void prepareChorus(ChorusKernel& kernel, int inputs, int outputs)
{
    kernel.prepare(inputs, outputs);
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.reset();
}
} // namespace

TEST(ChorusKernel, AtLevelZeroTheOutputIsTheDryInputRaisedByTwoDecibels)
{
    ChorusKernel kernel;
    prepareChorus(kernel, 1, 1);
    kernel.setMix(0.0f);
    kernel.setDepth(1.0f);
    kernel.setRate(0.5f);
    const auto x = sine(440.0f, 0.5f, 4096, fs);
    const auto y = runChannels(kernel, {x}, 1)[0];
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(y[i], outputGain * x[i]) << i;
}

// At 0.1 Hz and full depth the delay is 16 ms at phase 0, 20 ms at a quarter cycle (2.5 s) and 12 ms at
// three quarters (7.5 s); the comb's first notch, 1 / (2 delay), moves with it.
TEST(ChorusKernel, TheNotchFollowsTheSweptDelay)
{
    ChorusKernel kernel;
    prepareChorus(kernel, 1, 2);
    kernel.setMix(1.0f);
    kernel.setDepth(1.0f);
    kernel.setRate(0.0f);
    struct Case
    {
        float at;         // s
        float notchHz;    // of line A, output 0
        float oppositeHz; // of line B, output 1
    };
    const Case cases[] = {{2.45f, 25.0f, 1000.0f / 24.0f}, {7.45f, 1000.0f / 24.0f, 25.0f}};
    for (float hz : {25.0f, 1000.0f / 24.0f})
    {
        kernel.reset();
        const auto y = runChannels(kernel, {sine(hz, 1.0f, int(8 * fs), fs)}, 2);
        for (const Case& c : cases)
            for (int channel = 0; channel < 2; ++channel)
            {
                const bool notched = hz == (channel == 0 ? c.notchHz : c.oppositeHz);
                const double level = amplitudeInWindow(y[size_t(channel)], hz, fs, c.at, 0.1f);
                if (notched)
                    EXPECT_LT(level, 0.05) << hz << " Hz at " << c.at << " s, output " << channel;
                else
                    EXPECT_GT(level, 0.6) << hz << " Hz at " << c.at << " s, output " << channel;
            }
    }
}

TEST(ChorusKernel, AboveOneHertzTheSweepNarrowsAsOneOverTheRate)
{
    ChorusKernel kernel;
    prepareChorus(kernel, 1, 1);
    kernel.setDepth(1.0f);
    struct Case
    {
        float rate;   // knob
        float spanMs; // twice the half sweep
    };
    for (const Case c : {Case{0.0f, 8.0f}, Case{0.3f, 8.0f}, Case{1.0f, 8.0f / 8.7f}})
    {
        kernel.setRate(c.rate);
        EXPECT_NEAR(2.0f * kernel.chorus.depthDelay() / fs * 1000.0f, c.spanMs, 1e-3f) << c.rate;
        EXPECT_FLOAT_EQ(kernel.chorus.centreDelay(), 0.012f * fs);
    }
}

TEST(ChorusKernel, ChannelLayoutsFollowThePreparedCounts)
{
    const auto left = sine(300.0f, 0.5f, 4800, fs), right = sine(700.0f, 0.5f, 4800, fs);
    struct Case
    {
        int inputs, outputs;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{2, 2}})
    {
        ChorusKernel mono, kernel;
        prepareChorus(mono, 1, 1);
        prepareChorus(kernel, c.inputs, c.outputs);
        for (ChorusKernel* k : {&mono, &kernel})
        {
            k->setMix(0.8f);
            k->setDepth(0.6f);
            k->setRate(0.4f);
        }
        const std::vector<std::vector<float>> inputs = c.inputs == 2
                                                           ? std::vector<std::vector<float>>{left, right}
                                                           : std::vector<std::vector<float>>{left};
        const auto y = runChannels(kernel, inputs, c.outputs);
        // Output 0 is always input 0 through line A, the mono form.
        EXPECT_EQ(y[0], runChannels(mono, {left}, 1)[0]) << c.inputs << "/" << c.outputs;
        if (c.outputs == 2)
        {
            EXPECT_NE(y[1], y[0]);
        }
    }
    // Two in and one out is not a layout: nothing is written.
    ChorusKernel kernel;
    prepareChorus(kernel, 2, 1);
    std::vector<float> out(256, 7.0f);
    const float* in[2] = {left.data(), right.data()};
    float* outs[2] = {out.data(), out.data()};
    kernel.process(in, outs, 256);
    EXPECT_EQ(out, std::vector<float>(256, 7.0f));
}

TEST(ChorusKernel, RunsInPlaceAndSurvivesReleaseAndPrepare)
{
    const auto x = sine(300.0f, 0.5f, 4800, fs);
    ChorusKernel kernel;
    prepareChorus(kernel, 1, 2);
    kernel.setMix(1.0f);
    kernel.setDepth(0.5f);
    kernel.setRate(0.3f);
    const auto expected = runChannels(kernel, {x}, 2);
    kernel.release();
    EXPECT_FALSE(kernel.prepared);
    kernel.release(); // a second release is harmless
    prepareChorus(kernel, 1, 2);
    // Output 0 written over the input it shares with line B.
    std::vector<float> first = x, second(x.size());
    for (size_t pos = 0; pos < x.size(); pos += 256)
    {
        const float* in[2] = {first.data() + pos, first.data() + pos};
        float* out[2] = {first.data() + pos, second.data() + pos};
        kernel.process(in, out, int(std::min<size_t>(256, x.size() - pos)));
    }
    EXPECT_EQ(first, expected[0]);
    EXPECT_EQ(second, expected[1]);
}
