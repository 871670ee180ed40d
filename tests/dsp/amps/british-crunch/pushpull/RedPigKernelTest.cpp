#include "dsp/amps/british-crunch/pushpull/RedPigKernel.h"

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

std::unique_ptr<RedPigKernel> started()
{
    return PushPullKernelTest::started<RedPigKernel>();
}
} // namespace

// The code is 2 (Bridge on) + 1 (the channel switch at 0), from both stored switches whichever changes.
TEST(RedPigKernel, TheTwoSwitchesSetTheChannelCode)
{
    struct Case
    {
        float bridge, channelSwitch;
        int mode;
    };
    const Case cases[] = {{0, 1, 0}, {0, 0, 1}, {1, 1, 2}, {1, 0, 3}};
    for (const Case& c : cases)
    {
        auto bridgeLast = started(), switchLast = started();
        bridgeLast->setChannelSwitch(c.channelSwitch);
        bridgeLast->setBridge(c.bridge);
        switchLast->setBridge(c.bridge);
        switchLast->setChannelSwitch(c.channelSwitch);
        EXPECT_EQ(bridgeLast->channelMode(), c.mode) << c.bridge << " " << c.channelSwitch;
        EXPECT_EQ(switchLast->channelMode(), c.mode) << c.bridge << " " << c.channelSwitch;
    }
    auto k = started();
    k->setChannelMode(2.0f);
    EXPECT_EQ(k->channelMode(), 2);
}

// A bass below 0.01 is stored back as 0.01.
TEST(RedPigKernel, ALowBassIsStoredAtItsFloor)
{
    auto k = started();
    k->setBass(0.0f);
    EXPECT_FLOAT_EQ(k->storedBass(), 0.01f);
}

// With Gain Normal at 0 the Normal channel alone has no path: the guitar does not reach the output, only
// the power stage settling from its rest state does.
TEST(RedPigKernel, TheNormalChannelAloneIsSilentAtGainZero)
{
    auto playing = started(), quiet = started();
    for (RedPigKernel* k : {playing.get(), quiet.get()})
    {
        k->setChannelMode(RedPigKernel::normalAlone);
        k->setGainNormal(0.0f);
    }
    const auto y = run(*playing, sine(196.0f, 0.5f, 9600, fs));
    const auto z = run(*quiet, std::vector<float>(9600, 0.0f));
    for (size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(y[i], z[i]) << i;
}

// Each channel drives harder as its gain rises: the harmonics of a guitar-level tone grow with it.
TEST(RedPigKernel, EachGainAddsHarmonicsThatGrowWithIt)
{
    struct Case
    {
        RedPigKernel::Mode mode;
        void (RedPigKernel::*gain)(float);
    };
    const Case cases[] = {{RedPigKernel::normalAlone, &RedPigKernel::setGainNormal},
                          {RedPigKernel::brightAlone, &RedPigKernel::setGainBright}};
    for (const Case& c : cases)
    {
        std::vector<double> ratios;
        for (float g : {0.1f, 0.5f, 1.0f})
        {
            auto k = started();
            k->setChannelMode(c.mode);
            ((*k).*c.gain)(g);
            ratios.push_back(harmonicRatio(run(*k, sine(110.0f, 0.05f, 24000, fs)), 110.0f, fs, 12000));
        }
        EXPECT_LT(ratios[0], ratios[1]) << c.mode;
        EXPECT_LT(ratios[1], ratios[2]) << c.mode;
        EXPECT_GT(ratios[2], 0.1) << c.mode; // a driven head, not a clean one
    }
}

// Each tone control lifts the band it names: a quiet tone in that band comes out louder with the knob up.
TEST(RedPigKernel, TheToneControlsLiftTheirBands)
{
    struct Case
    {
        void (RedPigKernel::*knob)(float);
        float hz;
        const char* name;
    };
    const Case cases[] = {{&RedPigKernel::setBass, 80.0f, "bass"},
                          {&RedPigKernel::setTreble, 4000.0f, "treble"},
                          {&RedPigKernel::setMid, 1000.0f, "mid"},
                          {&RedPigKernel::setPresence, 6000.0f, "presence"}};
    for (const Case& c : cases)
    {
        const auto at = [&c](float knob)
        {
            return [&c, knob](RedPigKernel& k)
            {
                k.setGainBright(0.1f);
                k.setGainNormal(0.1f);
                (k.*c.knob)(knob);
            };
        };
        EXPECT_GT(liftDb<RedPigKernel>(c.hz, 0.002f, at(0.0f), at(1.0f)), 3.0) << c.name;
    }
}

// Switching the power-amp oversampling off and on again restarts the power stage from rest: the same
// input then gives the same output as a fresh kernel.
TEST(RedPigKernel, SwitchingOversamplingRestartsFromRest)
{
    auto fresh = started(), switched = started();
    run(*switched, sine(196.0f, 0.5f, 4800, fs));
    switched->setOversampling(false);
    switched->setOversampling(true);
    switched->reset();
    const auto x = sine(196.0f, 0.3f, 4800, fs);
    const auto a = run(*fresh, x);
    const auto b = run(*switched, x);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << i;
}
