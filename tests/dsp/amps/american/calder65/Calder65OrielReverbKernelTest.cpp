#include "dsp/amps/american/calder65/Calder65OrielReverbKernel.h"
#include "dsp/amps/american/calder65/Calder65OrielTriodeCurves.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::run;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

std::vector<float> guitarLike(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
        x[size_t(t)] = float(0.2 * std::sin(2.0 * std::numbers::pi * 196.0 * t / fs) +
                             0.1 * std::sin(2.0 * std::numbers::pi * 1250.0 * t / fs)) *
                       float(std::exp(-2.0 * t / fs));
    return x;
}

std::unique_ptr<Calder65OrielReverbPreamp> preamp(int input)
{
    auto p = std::make_unique<Calder65OrielReverbPreamp>();
    p->prepare();
    p->setMaxBlockSize(block);
    p->setSampleRate(fs);
    p->setOversampling(0);
    p->setIntensity(0.8f);
    p->setInput(input);
    p->reset();
    return p;
}

// The amp's level for a 440 Hz sine in the Vibrato channel at a Volume (the second half second).
double levelAt(float amplitude, float volume)
{
    Calder65OrielReverbKernel k;
    k.prepare();
    k.setMaxBlockSize(block);
    k.setSampleRate(fs);
    k.setInput(2.0f);
    k.setVolume(volume);
    k.reset();
    std::vector<float> x(size_t(fs / 2));
    for (size_t t = 0; t < x.size(); ++t)
        x[t] = amplitude * float(std::sin(2.0 * std::numbers::pi * 440.0 * double(t) / fs));
    const auto y = run(k, x);
    double energy = 0.0;
    for (size_t t = y.size() / 2; t < y.size(); ++t)
        energy += double(y[t]) * y[t];
    return std::sqrt(energy / double(y.size() / 2));
}

} // namespace

// Each triode curve passes its known plate values, is 0 at 0 V with its small-signal gain there, and
// falls monotonically.
TEST(Calder65OrielTriodeCurves, PassTheirKnownValuesAndFall)
{
    const struct
    {
        const char* name;
        const Calder65OrielTriodeCurve& curve;
        double values[9];
        double gain;
    } cases[] = {
        {"first",
         calder65OrielFirstTriode(),
         {126.536, 125.512, 97.9052, 56.4884, 0, -66.6326, -138.832, -159.469, -185.989},
         -62.3},
        {"second",
         calder65OrielSecondTriode(),
         {121.057, 120.206, 95.1837, 55.3743, 0, -65.9119, -137.93, -244.47, -258.363},
         -61.4},
        {"recovery",
         calder65OrielRecoveryTriode(),
         {63.955, 63.8645, 58.3453, 39.1857, 0, -54.9697, -120.634, -210.197, -220.03},
         -48.0},
    };
    constexpr int index[9] = {0, 300, 400, 450, 500, 550, 600, 700, 1000}; // -10, -4, ..., 10 V
    for (const auto& c : cases)
    {
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(c.curve.values[size_t(index[k])], c.values[k], 1e-4 * std::abs(c.values[k]) + 1e-5)
                << c.name << " " << k;
        const double slope = (c.curve.values[501] - c.curve.values[499]) / 0.04;
        EXPECT_NEAR(slope, c.gain, 0.02 * std::abs(c.gain)) << c.name;
        for (size_t i = 1; i < c.curve.values.size(); ++i)
            ASSERT_LE(c.curve.values[i], c.curve.values[i - 1]) << c.name << " " << i;
    }
}

// Input 0 plays the Normal channel, 2 the Vibrato channel, 1 and 3 both: their sum, sample for sample.
TEST(Calder65OrielReverbPreamp, InputSelectsTheChannelsAndBothAreTheirSum)
{
    const auto x = guitarLike(int(fs / 2));
    const auto normalOnly = run(*preamp(0), x), vibratoOnly = run(*preamp(2), x);
    const auto both = run(*preamp(1), x), bothAgain = run(*preamp(3), x);
    EXPECT_EQ(both, bothAgain);
    double normalEnergy = 0.0, vibratoEnergy = 0.0;
    for (size_t t = 0; t < x.size(); ++t)
    {
        ASSERT_EQ(both[t], normalOnly[t] + vibratoOnly[t]) << t;
        normalEnergy += double(normalOnly[t]) * normalOnly[t];
        vibratoEnergy += double(vibratoOnly[t]) * vibratoOnly[t];
    }
    EXPECT_GT(normalEnergy, 1e-6);
    EXPECT_GT(vibratoEnergy, 1e-6);
}

// The Reverb knob carries the spring's return into the Vibrato channel: at 0 nothing of it arrives, and
// above 0 more the higher the knob.
TEST(Calder65OrielReverbMix, ReverbKnobScalesTheReturnAndRemovesItAtZero)
{
    double previous = -1.0;
    for (double r : {0.0, 0.3, 0.6, 1.0})
    {
        Calder65OrielReverbMixCircuit mix;
        mix.allocate();
        writeCalder65OrielReverbMix(mix, r);
        mix.discretize(fs);
        std::vector<float> dry(4800, 0.0f), wet(4800, 0.0f), y(4800);
        wet[0] = 1.0f;
        mix.process({dry.data(), wet.data()}, y.data(), int(y.size()));
        double energy = 0.0;
        for (float v : y)
            energy += double(v) * v;
        if (r == 0.0)
            EXPECT_EQ(energy, 0.0);
        else
            EXPECT_GT(energy, 2.0 * previous) << r;
        previous = energy;
    }
}

// Volume drives the whole amp: at a small input the level grows with it (at 0 only the idle ripple and
// the pot's end resistance remain), and a loud input meets the amp's limits, where it grows no more.
TEST(Calder65OrielReverbKernel, VolumeRaisesTheLevelUpToTheAmpsLimits)
{
    double previous = 0.0;
    for (float volume : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f})
    {
        const double level = levelAt(0.02f, volume);
        EXPECT_GT(level, (volume > 0.0f ? 1.5 : 1.0) * previous) << volume;
        previous = level;
    }
    EXPECT_LT(levelAt(0.02f, 0.0f), 0.002 * previous);
    EXPECT_GT(levelAt(0.02f, 0.8f), 0.05);
    EXPECT_LT(levelAt(0.2f, 0.8f), 1.2 * levelAt(0.2f, 0.5f));
}
