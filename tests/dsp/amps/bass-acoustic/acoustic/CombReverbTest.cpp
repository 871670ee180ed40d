#include "dsp/amps/bass-acoustic/acoustic/CombReverb.h"

#include "dsp/amps/bass-acoustic/acoustic/AcousticChorus.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

void setUp(CombReverb& r, float level)
{
    r.prepare();
    r.setSampleRate(fs);
    r.setMaxBlockSize(block);
    r.setDryLevel(1.0f);
    r.setAmount(1.0f);
    r.setAllCombs(true);
    r.setLevel(level);
}

double windowRms(const std::vector<float>& y, float fromSeconds, float seconds)
{
    const auto begin = y.begin() + long(fromSeconds * fs);
    return EffectTest::rms(std::vector<float>(begin, begin + long(seconds * fs)));
}
} // namespace

// Each comb repeats after its delay plus one sample with the gain that decays 60 dB in 2.6 s; the tail
// of the whole reverb falls by 60 dB over 2.6 s.
TEST(CombReverb, CombsRepeatAtTheirDelaysAndTheTailDecaysSixtyDecibelsInTwoPointSixSeconds)
{
    CombReverb reverb;
    setUp(reverb, 1.0f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(reverb.comb(i).line.delay, int(CombReverb::combSeconds[size_t(i)] * fs));
        EXPECT_NEAR(reverb.comb(i).g, std::pow(0.001, CombReverb::combSeconds[size_t(i)] / 2.6), 1e-6);
    }
    // A burst, then silence: the tail 0.2 s after the burst against 2.6 s later.
    std::vector<float> x(size_t(3.4f * fs), 0.0f);
    const auto burst = EffectTest::sine(2000.0f, 0.5f, int(0.1f * fs), fs);
    std::copy(burst.begin(), burst.end(), x.begin());
    const auto t = EffectTest::run(reverb, x, block);
    const double drop = EffectTest::decibels(windowRms(t, 2.9f, 0.1f) / windowRms(t, 0.3f, 0.1f));
    EXPECT_NEAR(drop, -60.0, 3.0);
}

// The chorus: 12 ms plus a sweep of the depth (4 ms at 0.5) up to 1 Hz, narrowed as 1/f above; a dry
// signal (mix 0) comes out 2 dB up.
TEST(AcousticChorus, SweepRangeAndOutputGain)
{
    AcousticChorus chorus;
    chorus.prepare();
    chorus.setSampleRate(fs);
    chorus.setDepth(0.5f);
    const struct
    {
        float rateKnob, longestMs;
    } cases[] = {{0.0f, 16.0f}, {0.3f, 16.0f}, {1.0f, 12.0f + 4.0f / 8.7f}};
    for (const auto& c : cases)
    {
        chorus.setRate(c.rateKnob);
        EXPECT_NEAR(chorus.shortestDelay(), 0.012f * fs, 1e-3f);
        EXPECT_NEAR(chorus.longestDelay() / fs * 1000.0f, c.longestMs, 0.01f) << c.rateKnob;
    }
    chorus.setMix(0.0f);
    chorus.reset();
    const auto x = EffectTest::sine(440.0f, 0.1f, 4800, fs);
    std::vector<float> y(x.size());
    chorus.process(x.data(), y.data(), int(x.size()));
    EXPECT_NEAR(EffectTest::amplitudeAt(y, 440.0f, fs, 2400) / 0.1, 1.2589254, 1e-3);
}

// At full mix, half wet and half dry: an impulse comes out at half, and its echo, the other half, within
// the sweep.
TEST(AcousticChorus, WetShareIsHalfTheMixKnob)
{
    AcousticChorus chorus;
    chorus.prepare();
    chorus.setSampleRate(fs);
    chorus.setDepth(0.5f);
    chorus.setRate(0.0f);
    chorus.setMix(1.0f);
    chorus.reset();
    const auto x = EffectTest::impulse(int(0.05f * fs));
    std::vector<float> y(x.size());
    chorus.process(x.data(), y.data(), int(x.size()));
    EXPECT_NEAR(y[0], 0.5f * AcousticChorus::outputGain, 1e-5f);
    double echo = 0.0;
    for (size_t i = size_t(0.011f * fs); i < size_t(0.017f * fs); ++i)
        echo += y[i];
    // The slow sweep (0.1 Hz) stretches the echo by under 0.1 %.
    EXPECT_NEAR(echo / (0.5 * AcousticChorus::outputGain), 1.0, 2e-3) << "the wet half arrives 12 to 16 ms later";
}
