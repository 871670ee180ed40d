#include "dsp/amps/british-crunch/pushpull/BritValvePreKernel.h"

#include "tests/dsp/amps/british-crunch/pushpull/PushPullKernelTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::decibels;
using EffectTest::harmonicRatio;
using EffectTest::sine;

namespace
{
using namespace PushPullKernelTest;

std::unique_ptr<BritValvePreKernel> started(int channel = 0)
{
    auto k = PushPullKernelTest::started<BritValvePreKernel>();
    k->setChannel(float(channel));
    return k;
}

void expectSame(const std::vector<float>& a, const std::vector<float>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << i;
}
} // namespace

// Gain and Volume move in 2 dB steps from -40 dB at 0 to 0 dB at 20; a tone step is truncated toward 0,
// so the centre step is twice as wide as the others.
TEST(BritValvePreKernel, KnobsTakeWholeSteps)
{
    auto k = started();
    const float steps[] = {0, 1, 10, 19.9f, 20};
    for (float step : steps)
    {
        k->setGain(step);
        k->setVolume(step);
        const float expected = std::pow(10.0f, (2.0f * std::trunc(step) - 40.0f) / 20.0f);
        EXPECT_FLOAT_EQ(k->gain(), expected) << step;
        EXPECT_FLOAT_EQ(k->volume(), expected) << step;
    }
    struct Tone
    {
        float value;
        int step;
    };
    const Tone tones[] = {{-2.5f, -2}, {-0.9f, 0}, {0.9f, 0}, {6.0f, 6}, {-6.0f, -6}};
    for (const Tone& t : tones)
    {
        k->setPresence(t.value);
        EXPECT_EQ(k->toneSteps()[3], t.step) << t.value;
    }
}

// The channel that is already active is left alone; another one starts from a clean state, so it plays
// as a fresh kernel on that channel would.
TEST(BritValvePreKernel, SelectingAnotherChannelClearsEveryState)
{
    const auto x = sine(196.0f, 0.3f, 4800, fs);
    auto moved = started(0), fresh = started(2), kept = started(0), twin = started(0);
    run(*moved, x);
    moved->setChannel(2.0f);
    expectSame(run(*moved, x), run(*fresh, x));
    run(*kept, x);
    run(*twin, x);
    kept->setChannel(0.0f);
    expectSame(run(*kept, x), run(*twin, x));
}

// Every channel drives harder as Gain rises: the harmonics of a guitar-level tone grow with it.
TEST(BritValvePreKernel, GainAddsHarmonicsThatGrowWithItOnEveryChannel)
{
    for (int channel = 0; channel < 4; ++channel)
    {
        std::vector<double> ratios;
        for (float step : {4.0f, 12.0f, 20.0f})
        {
            auto k = started(channel);
            k->setGain(step);
            ratios.push_back(harmonicRatio(run(*k, sine(110.0f, 0.05f, 24000, fs)), 110.0f, fs, 12000));
        }
        EXPECT_LT(ratios[0], ratios[1]) << channel;
        EXPECT_LT(ratios[1], ratios[2]) << channel;
    }
}

// Each band lifts its own range: a quiet tone there comes out louder at +6 than at -6.
TEST(BritValvePreKernel, TheEqualiserBandsLiftTheirRanges)
{
    struct Case
    {
        void (BritValvePreKernel::*band)(float);
        float hz;
        const char* name;
    };
    const Case cases[] = {{&BritValvePreKernel::setBass, 60.0f, "bass"},
                          {&BritValvePreKernel::setMiddle, 1000.0f, "middle"},
                          {&BritValvePreKernel::setTreble, 5000.0f, "treble"},
                          {&BritValvePreKernel::setPresence, 9000.0f, "presence"}};
    for (const Case& c : cases)
    {
        const auto at = [&c](float step)
        {
            return [&c, step](BritValvePreKernel& k)
            {
                k.setChannel(2.0f);
                k.setGain(2.0f);
                (k.*c.band)(step);
            };
        };
        EXPECT_GT(liftDb<BritValvePreKernel>(c.hz, 0.001f, at(-6.0f), at(6.0f)), 6.0) << c.name;
    }
}

// Bass Shift changes the clipping path's input voicing and the valve path's couplings: both sound
// different with it on.
TEST(BritValvePreKernel, BassShiftChangesBothPaths)
{
    for (int channel : {0, 2})
    {
        auto off = started(channel), on = started(channel);
        on->setBassShift(1.0f);
        const auto x = sine(82.0f, 0.05f, 24000, fs);
        const double a = amplitudeAt(run(*off, x), 82.0f, fs, 12000), b = amplitudeAt(run(*on, x), 82.0f, fs, 12000);
        EXPECT_GT(std::abs(decibels(b / a)), 1.0) << channel;
    }
}
