// The de-esser holds only its high band at the threshold, with its set times, in every channel layout.
#include "dsp/effects/dynamics/DeEsserKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// The mode sets the threshold and is given after the reset, together with the type. Tests that do
// not name a type run with it at 1.
void prepareDeEsser(DeEsserKernel& kernel, int inputs, int outputs, float mode, bool female = true)
{
    kernel.prepare(inputs, outputs);
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.reset();
    kernel.setMode(mode);
    kernel.setType(female ? 1.0f : 0.0f);
}

// The result has the length of a, so b must be at least as long.
std::vector<float> mix(const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<float> sum(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        sum[i] = a[i] + b[i];
    return sum;
}
} // namespace

TEST(DeEsserKernel, OnlyTheHighBandIsHeldAtTheThreshold)
{
    struct Case
    {
        float mode;
        bool female;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.5f, false}, Case{1.0f, true}})
    {
        DeEsserKernel kernel;
        prepareDeEsser(kernel, 1, 1, c.mode, c.female);
        kernel.setOutput(2.0f);
        // A tone at half the rate lies wholly in the high band (its correlation reads twice its amplitude).
        const auto x = mix(sine(100.0f, 0.5f, 24000, fs), alternating(std::vector<float>(24000, 0.9f)));
        const auto y = runChannels(kernel, {x}, 1)[0];
        // The modes 0, 0.5 and 1 put the threshold at -5, -16.5 and -28 dB. The high tone at 0.9,
        // about -0.9 dB, is above all three.
        const double thresholdDb = -23.0 * c.mode - 5.0;
        EXPECT_NEAR(decibels(amplitudeAt(y, 100.0f, fs, 12000) / 0.5), decibels(2.0), 0.1) << c.mode;
        // One division by 2 undoes the doubled correlation at half the rate, the other the output
        // gain of 2, which leaves the level the high band was held at.
        EXPECT_NEAR(decibels(amplitudeAt(y, fs / 2, fs, 12000) / 2.0 / 2.0), thresholdDb, 0.2) << c.mode;
        EXPECT_LT(kernel.runtimeValue(), 1.0f);
    }
}

TEST(DeEsserKernel, ASignalBelowTheSplitPassesWithTheOutputGainOnly)
{
    DeEsserKernel kernel;
    prepareDeEsser(kernel, 1, 1, 1.0f);
    kernel.setOutput(0.5f);
    const auto y = runChannels(kernel, {sine(200.0f, 0.9f, 24000, fs)}, 1)[0];
    // The tone at 0.9 is far above the threshold of -28 dB, so a detector that heard the whole
    // band would turn it down. With the high band alone in control it leaves at 0.9 · 0.5 = 0.45
    // and the reported gain stays exactly 1.
    EXPECT_NEAR(amplitudeAt(y, 200.0f, fs, 12000), 0.45, 0.45 * 0.002);
    EXPECT_EQ(kernel.runtimeValue(), 1.0f);
}

TEST(DeEsserKernel, AttackAndReleaseTakeTheirSetTimes)
{
    // A tone at half the rate stepping between 0.8 and 3.2, both above the -5 dB threshold.
    const size_t third = size_t(fs / 3);
    // Each level lasts a third of a second, over 13 times the release of 25 ms, so the envelope
    // has settled before the next step.
    std::vector<float> amplitudes(third, 0.8f);
    amplitudes.resize(2 * third, 3.2f);
    amplitudes.resize(3 * third, 0.8f);
    // Flipping the sign at every sample keeps the magnitude equal to the amplitude, so the
    // envelope follows the steps without ripple.
    const auto x = alternating(amplitudes);
    DeEsserKernel kernel;
    prepareDeEsser(kernel, 1, 1, 0.0f);
    const auto y = runChannels(kernel, {x}, 1)[0];
    const double threshold = std::pow(10.0, -5.0 / 20.0);
    // The threshold, about 0.562, is passed along because above it the gain is threshold /
    // envelope, which gives the envelope back from input and output.
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, third - 1, 2 * third, threshold), 3.2) / fs * 1000.0, 2.0,
                0.4);
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, 2 * third - 1, x.size(), threshold), 0.8) / fs * 1000.0,
                25.0, 5.0);
}

TEST(DeEsserKernel, MonoFeedsBothOutputsAndLinkedStereoReducesBothHighBandsAlike)
{
    const auto sibilant = sine(15000.0f, 2.0f, 24000, fs), hiss = sine(12000.0f, 0.01f, 24000, fs);
    DeEsserKernel toBoth;
    prepareDeEsser(toBoth, 1, 2, 0.5f);
    const auto both = runChannels(toBoth, {sibilant}, 2);
    EXPECT_EQ(both[0], both[1]);

    DeEsserKernel linked;
    prepareDeEsser(linked, 2, 2, 0.0f);
    const auto y = runChannels(linked, {sibilant, hiss}, 2);
    const double leftGain = amplitudeAt(y[0], 15000.0f, fs, 12000) / 2.0;
    const double rightGain = amplitudeAt(y[1], 12000.0f, fs, 12000) / 0.01;
    EXPECT_LT(leftGain, 0.7);
    // The hiss at 0.01, or -40 dB, is well under the threshold of -5 dB, so its reduction can come
    // only from the loud left channel.
    EXPECT_NEAR(rightGain, leftGain, 0.1 * leftGain);

    DeEsserKernel unknown;
    prepareDeEsser(unknown, 2, 1, 0.0f);
    // Two inputs into one output is a layout the kernel does not play, so the 7s must survive.
    // Both output pointers lead to this buffer, so a write through either would show.
    std::vector<float> out(64, 7.0f);
    const float* in[2] = {sibilant.data(), sibilant.data()};
    float* outs[2] = {out.data(), out.data()};
    unknown.process(in, outs, 64);
    EXPECT_EQ(out, std::vector<float>(64, 7.0f));
}
