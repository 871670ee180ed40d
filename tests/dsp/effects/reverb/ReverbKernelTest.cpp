// The all-pass reverb and its stereo diffuser: the decay time of the tail, the equal-power mix, the tone
// low-pass, the channel layouts and the tail kept until a reset.
#include "dsp/effects/reverb/ReverbKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void prepareReverb(ReverbKernel& kernel, int inputs, int outputs, float swell = 2.0f)
{
    kernel.prepare(inputs, outputs);
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.reset();
    kernel.setLevel(1.0f);
    kernel.setTone(1.0f);
    kernel.setSwell(swell);
}

std::vector<float> runMono(ReverbKernel& kernel, const std::vector<float>& x)
{
    return runChannels(kernel, {x}, 1)[0];
}

// The normalised correlation of a[from..] and b[from..].
double correlation(const std::vector<float>& a, const std::vector<float>& b, size_t from)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = from; i < a.size(); ++i)
    {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}
} // namespace

// The stage lengths, in samples, at 44.1 and 48 kHz: [stage][left, right].
TEST(StereoAllpassDiffuser, StagesDelayByTheirLengthsRoundedToWholeSamples)
{
    const struct
    {
        float rate;
        int samples[StereoAllpassDiffuser::stageCount][2];
    } cases[] = {
        {44100.0f, {{4438, 3997}, {3057, 2616}, {2127, 1686}, {1657, 2098}}},
        {48000.0f, {{4830, 4350}, {3327, 2847}, {2315, 1835}, {1804, 2284}}},
    };
    for (const auto& c : cases)
    {
        StereoAllpassDiffuser diffuser;
        diffuser.prepare();
        diffuser.setSampleRate(c.rate);
        for (int k = 0; k < StereoAllpassDiffuser::stageCount; ++k)
            for (int channel = 0; channel < 2; ++channel)
                EXPECT_EQ(diffuser.stages[k][channel].delaySamples(), c.samples[k][channel])
                    << c.rate << " Hz, stage " << k + 1 << ", channel " << channel;
    }
}

// One pass through the longest stage (100.6 ms) per "Swell" seconds falls by 60 dB, so the tail's energy
// decays by 60 dB in "Swell" seconds: measured between -15 and -45 dB, the late tail, where the longest
// stage rings on alone.
TEST(ReverbKernel, TheTailDecaysBySixtyDecibelsInTheSwellTime)
{
    for (const float swell : {0.6f, 2.5f, 8.0f})
    {
        ReverbKernel kernel;
        prepareReverb(kernel, 1, 1, swell);
        const auto y = runMono(kernel, impulse(int(1.5f * swell * fs) + int(fs)));
        EXPECT_NEAR(reverbTimeSeconds(y, fs, 0, -15.0, -45.0), swell, 0.05 * swell) << swell << " s";
    }
    const struct
    {
        float seconds;
        float gain;
    } gains[] = {{0.6f, 0.3139f}, {14.0f, 0.9516f}};
    for (const auto& g : gains)
    {
        ReverbKernel kernel;
        kernel.setSwell(g.seconds);
        EXPECT_NEAR(kernel.diffuser.allpassGain, g.gain, 1e-4f) << g.seconds << " s";
    }
}

// The output is dry·x + wet·(the reverb alone), with the printed shares: "Level" is cubed first, the
// diffuser's mix is not.
TEST(ReverbKernel, DryAndWetFollowTheEqualPowerLaw)
{
    const auto x = burst(700.0f, 0.5f, 2400, 24000, fs);
    ReverbKernel wetOnly;
    prepareReverb(wetOnly, 1, 1);
    const auto reverb = runMono(wetOnly, x);
    struct Case
    {
        bool level; // the kernel's "Level", else the diffuser's mix
        float x;
        float dry;
        float wet;
    };
    const Case cases[] = {
        {true, 0.0f, 1.0f, 0.0f},
        {true, 0.5f, 0.935f, 0.354f},
        {true, 1.0f, 0.0f, 1.0f},
        {false, 0.5f, 0.707f, 0.707f},
    };
    for (const Case& c : cases)
    {
        ReverbKernel kernel;
        prepareReverb(kernel, 1, 1);
        if (c.level)
            kernel.setLevel(c.x);
        else
            kernel.diffuser.setMix(c.x);
        const auto y = runMono(kernel, x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(y[i], c.dry * x[i] + c.wet * reverb[i], 2e-3f)
                << c.level << " " << c.x << " at " << i;
    }
}

// A steady tone passes the all-pass stages at full level, so only the tone low-pass (2 kHz at 0, 20 kHz
// at 1) sets the wet level of a tone above it; a tone well below is left alone.
TEST(ReverbKernel, ToneLowersTheHighBandOfTheTail)
{
    auto wetLevel = [](float tone, float hz)
    {
        ReverbKernel kernel;
        prepareReverb(kernel, 1, 1, 0.6f);
        kernel.setTone(tone);
        return amplitudeAt(runMono(kernel, sine(hz, 0.5f, int(2 * fs), fs)), hz, fs, size_t(1.5f * fs));
    };
    EXPECT_LT(decibels(wetLevel(0.0f, 8000.0f) / wetLevel(1.0f, 8000.0f)), -20.0);
    EXPECT_NEAR(decibels(wetLevel(0.0f, 500.0f) / wetLevel(1.0f, 500.0f)), 0.0, 1.0);
    EXPECT_NEAR(wetLevel(1.0f, 500.0f), 0.5, 0.02);
}

// One in, one out runs the left chain alone; one in, two out feeds both chains from the one input; the
// two chains differ, so past the first arrivals the stereo outputs are nearly uncorrelated. One channel
// runs in place as it runs apart.
TEST(ReverbKernel, ChannelLayoutsShareTheLeftChainAndSpreadTheRight)
{
    const auto x = impulse(48000);
    auto play = [&](int inputs, int outputs)
    {
        ReverbKernel kernel;
        prepareReverb(kernel, inputs, outputs);
        return runChannels(kernel, {x}, outputs);
    };
    const auto mono = play(1, 1)[0];
    const auto split = play(1, 2);
    const auto stereo = play(2, 2);
    EXPECT_EQ(split[0], mono);
    EXPECT_EQ(stereo[0], mono);
    EXPECT_EQ(stereo[1], split[1]);
    EXPECT_LT(std::fabs(correlation(split[0], split[1], size_t(0.1f * fs))), 0.2);
    EXPECT_EQ(peak(play(2, 1)[0]), 0.0f);

    ReverbKernel inPlace;
    prepareReverb(inPlace, 1, 1);
    auto y = x;
    for (size_t pos = 0; pos < y.size(); pos += 256)
    {
        float* channel[1] = {y.data() + pos};
        inPlace.process(channel, channel, int(std::min<size_t>(256, y.size() - pos)));
    }
    EXPECT_EQ(y, mono);
}

// The stages hold the tail through silence until a reset clears them.
TEST(ReverbKernel, TheTailOutlastsTheInputUntilReset)
{
    ReverbKernel kernel;
    prepareReverb(kernel, 1, 1, 2.0f);
    runMono(kernel, burst(300.0f, 1.0f, 4800, 4800, fs));
    const auto tail = runMono(kernel, std::vector<float>(size_t(fs), 0.0f));
    EXPECT_GT(rms(tail, size_t(0.9f * fs)), 1e-3);
    kernel.reset();
    EXPECT_EQ(peak(runMono(kernel, std::vector<float>(4800, 0.0f))), 0.0f);
}
