#include "dsp/effects/drive/FeedbackKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using QN::ZRB::FX::VN3::FeedbackKernel;
using QN::ZRB::FX::VN3::FeedbackOscillator;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

struct Feedback
{
    FeedbackKernel kernel;
    explicit Feedback(float dist = 0.7265625f, float tone = 0.4609375f, float rate = fs)
    {
        kernel.setLevel(0.6953125f);
        kernel.setTone(tone);
        kernel.setDist(dist);
        kernel.storeKernelFloatSetting(0.0f);
        kernel.setFeedback(0.0f);
        bringUp(kernel, rate, block);
    }

    // Plays x sample by sample; returns the mean frequency of the oscillator's divided output over x,
    // from the loop's control voltage.
    double play(const std::vector<float>& x, std::vector<float>* out = nullptr)
    {
        std::vector<float> y(x.size());
        double sum = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            kernel.process(&x[i], &y[i], 1);
            sum += kernel.loop().controlVoltage();
        }
        if (out) *out = y;
        const double volts = sum / double(x.size());
        return (FeedbackOscillator::radiansPerVolt * volts + FeedbackOscillator::offset) /
               (4.0 * std::numbers::pi);
    }
};

std::vector<float> silence(float seconds)
{
    return std::vector<float>(size_t(seconds * fs), 0.0f);
}
} // namespace

TEST(FeedbackKernel, TheLoopLocksToThePlayedNote)
{
    for (const float hz : {82.41f, 110.0f, 196.0f, 329.63f})
    {
        Feedback f;
        run(f.kernel, sine(hz, 0.3f, int(1.5f * fs), fs));
        const double locked = f.play(sine(hz, 0.3f, int(0.5f * fs), fs));
        EXPECT_NEAR(locked, hz, 0.02 * hz) << hz;
    }
}

TEST(FeedbackKernel, FeedbackOnHoldsThePitchAndFadesTheToneInAfterTheNoteStops)
{
    const float hz = 196.0f;
    struct Case
    {
        float overtone, toneHz, otherHz;
    };
    for (const Case c : {Case{0.0f, hz, 2.0f * hz}, Case{1.0f, 2.0f * hz, hz}})
    {
        Feedback f(0.0f); // little drive: the tone stays below the diodes' knee
        f.kernel.storeKernelFloatSetting(c.overtone);
        run(f.kernel, sine(hz, 0.3f, int(1.5f * fs), fs));
        const float held = f.kernel.loop().controlVoltage();
        f.kernel.setFeedback(1.0f);
        std::vector<float> early, late;
        const double pitch = f.play(silence(1.5f), &early);
        f.play(silence(1.5f), &late);
        EXPECT_EQ(f.kernel.loop().controlVoltage(), held);
        EXPECT_NEAR(pitch, hz, 0.02 * hz);
        const size_t from = early.size() / 2;
        const double earlyLevel = amplitudeAt(early, c.toneHz, fs, from);
        const double lateLevel = amplitudeAt(late, c.toneHz, fs, from);
        EXPECT_GT(lateLevel, 1.3 * earlyLevel) << c.overtone; // still rising, 4.7 s time constant
        EXPECT_GT(lateLevel, 4.0 * amplitudeAt(late, c.otherHz, fs, from)) << c.overtone;
    }
}

TEST(FeedbackKernel, FeedbackOffGivesTheDistortedInputAlone)
{
    Feedback off, on;
    const auto note = sine(196.0f, 0.3f, int(1.0f * fs), fs);
    for (Feedback* f : {&off, &on})
        run(f->kernel, note);
    on.kernel.setFeedback(1.0f);
    const auto offTail = run(off.kernel, silence(1.0f));
    const auto onTail = run(on.kernel, silence(1.0f));
    EXPECT_LT(peak(offTail, offTail.size() / 2), 1e-9f); // only the filters' decay
    EXPECT_GT(peak(onTail, onTail.size() / 2), 1e-2f);
}

TEST(FeedbackKernel, AfterFeedbackGoesOffTheLoopWaitsBeforeItFollowsANewNote)
{
    Feedback f;
    run(f.kernel, sine(196.0f, 0.3f, int(1.5f * fs), fs));
    f.kernel.setFeedback(1.0f);
    run(f.kernel, sine(196.0f, 0.3f, int(0.1f * fs), fs));
    const float held = f.kernel.loop().controlVoltage();
    f.kernel.setFeedback(0.0f);
    const auto next = sine(293.66f, 0.3f, int(2.0f * fs), fs);
    const int waited = int(0.3f * fs);
    run(f.kernel, std::vector<float>(next.begin(), next.begin() + waited), 1);
    EXPECT_EQ(f.kernel.loop().controlVoltage(), held);
    run(f.kernel, std::vector<float>(next.begin() + waited, next.end()));
    EXPECT_NEAR(f.play(sine(293.66f, 0.3f, int(0.5f * fs), fs)), 293.66, 0.02 * 293.66);
}

TEST(FeedbackKernel, TheLatchKeepsItsStateAcrossBlocksAndReset)
{
    // Played in blocks of 7 samples, a 110 Hz note flips the latch every half period: the square wave is
    // carried from block to block, the same as in whole blocks.
    const auto note = sine(110.0f, 0.3f, 4800, fs);
    Feedback whole, split;
    const auto expected = run(whole.kernel, note);
    EXPECT_EQ(run(split.kernel, note, 7), expected);
    // The comparators' inputs are formed in vectors over whole groups of samples and one at a time at a
    // block's end: the latch and the loop follow the same either way.
    EXPECT_EQ(split.kernel.latch(), whole.kernel.latch());
    EXPECT_EQ(split.kernel.loop().controlVoltage(), whole.kernel.loop().controlVoltage());
    EXPECT_EQ(split.kernel.loop().filterState(), whole.kernel.loop().filterState());
    bool seen[2] = {false, false};
    for (size_t pos = 0; pos + 7 <= note.size(); pos += 7)
    {
        float y[7];
        whole.kernel.process(note.data() + pos, y, 7);
        seen[whole.kernel.latch() > 0.0f ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    for (const float latched : {-1.0f, 1.0f})
    {
        Feedback f;
        for (size_t pos = 0; f.kernel.latch() != latched; pos = (pos + 1) % note.size())
        {
            float y = 0.0f;
            f.kernel.process(&note[pos], &y, 1);
        }
        f.kernel.reset();
        EXPECT_EQ(f.kernel.latch(), latched);
    }
}

TEST(FeedbackKernel, InPlaceProcessingMatchesDistinctBuffers)
{
    // The generated tone is added to the kernel's unfiltered input after the first filters have read it,
    // and with the tone silent the drive's filters write the output buffer before the loop's pass: in
    // place, the input must have been kept. Both with Feedback on and off.
    for (const float feedback : {1.0f, 0.0f})
    {
        Feedback distinct, inPlace;
        const auto note = sine(196.0f, 0.3f, int(1.5f * fs), fs);
        run(distinct.kernel, note);
        run(inPlace.kernel, note);
        for (Feedback* f : {&distinct, &inPlace})
            f->kernel.setFeedback(feedback);
        const auto x = sine(196.0f, 0.1f, 4096, fs);
        auto y = x;
        inPlace.kernel.process(y.data(), y.data(), int(y.size()));
        std::vector<float> expected(x.size());
        distinct.kernel.process(x.data(), expected.data(), int(x.size()));
        EXPECT_EQ(y, expected) << feedback;
    }
}

TEST(FeedbackKernel, SilenceGivesSilence)
{
    Feedback f;
    EXPECT_EQ(peak(run(f.kernel, silence(0.5f))), 0.0f);
}

TEST(FeedbackKernel, HarmonicsGrowWithDistAndToneOpensTheTreble)
{
    const auto atDist = [](float dist, const std::vector<float>& x)
    {
        Feedback f(dist);
        return run(f.kernel, x);
    };
    const auto atTone = [](float tone, const std::vector<float>& x)
    {
        Feedback f(0.0f, tone);
        return run(f.kernel, x);
    };
    const auto ratios = harmonicRatios(atDist, {0.2f, 0.6f, 1.0f}, 220.0f, 0.02f, fs);
    EXPECT_TRUE(risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    EXPECT_GT(levelChangeDb(atTone, 0.0f, 1.0f, 3000.0f, 0.001f, fs), 6.0);
}

TEST(FeedbackKernel, AToneThatCannotBeDiscretisedKeepsThePreviousCircuitAndItsWeights)
{
    Feedback f;
    const auto x = sine(220.0f, 0.3f, 4800, fs);
    Feedback reference;
    const auto expected = run(reference.kernel, x);
    f.kernel.setTone(std::numeric_limits<float>::quiet_NaN());
    const auto y = run(f.kernel, x);
    EXPECT_EQ(y, expected);
}

TEST(FeedbackKernel, NonFiniteInputReturnsTheKernelToRest)
{
    Feedback f;
    run(f.kernel, sine(110.0f, 0.3f, 4800, fs));
    std::vector<float> bad(300, std::numeric_limits<float>::quiet_NaN());
    run(f.kernel, bad);
    const auto y = run(f.kernel, silence(0.1f));
    EXPECT_EQ(peak(y), 0.0f);
}
