#include "dsp/amps/british-chime/tamber/TamberPairbrelKernel.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberPairbrelKernel;

// A channel's knobs: Volume, Gain, Tone.
struct ChannelKnobs
{
    void (Kernel::*volume)(float);
    void (Kernel::*gain)(float);
    void (Kernel::*tone)(float);
};
constexpr ChannelKnobs knobsOf[2] = {
    {&Kernel::setChannel0Volume, &Kernel::setChannel0Gain, &Kernel::setChannel0Tone},
    {&Kernel::setChannel1Volume, &Kernel::setChannel1Gain, &Kernel::setChannel1Tone},
};

// The kernel on one channel and power mode, both volumes at 5.
std::function<void(Kernel&)> on(int channel, int power, std::function<void(Kernel&)> more = {})
{
    return [=](Kernel& k)
    {
        k.setChannel0Volume(0.5f);
        k.setChannel1Volume(0.5f);
        k.setChannel(float(channel));
        k.setPower(float(power));
        if (more) more(k);
    };
}
} // namespace

TEST(TamberPairbrelKernel, StageCurvesPassTheirKnownValues)
{
    const char* names[] = {"stage 1", "stage 2 channel 0", "stage 2 channel 1", "phase inverter"};
    for (size_t m = 0; m < 2; ++m)
        for (size_t s = 0; s < 4; ++s)
            expectStageCurve(Kernel::stageCurves[m][s], (std::string(m ? "15 W " : "7 W ") + names[s]).c_str());
}

// Each mode's solved table: its grid, the tube currents at rest at the middle breakpoints (as the rest
// state carries them: within 1e-4 of the five figures given) and the inverting output that saturates near
// its known level (within 1 %).
TEST(TamberPairbrelKernel, PowerTablesMeetTheirKnownValues)
{
    const struct
    {
        const FlexiPowerAmpMember& member;
        float s1, s2, o1, o2, saturation;
    } modes[] = {
        {TamberPowerStages::pairbrel7W, 230, 229, -0.11235f, -0.010557f, 12.25f},
        {TamberPowerStages::pairbrel15W, 320, 319, -0.16498f, -0.014037f, 17.03f},
    };
    for (const auto& m : modes)
    {
        FlexiPowerAmpStage<2> stage(m.member);
        stage.prepare();
        const SolvedNonlinearityTable& t = stage.tubeTable();
        EXPECT_EQ(t.count(), 8001);
        EXPECT_EQ(t.upperDrive(), 40.0f);
        const auto rest = tubes(t, 0.0f, m.s1, m.s2);
        EXPECT_NEAR(rest[1] / m.o1, 1.0f, 1e-4f) << m.saturation;
        EXPECT_NEAR(rest[2] / m.o2, 1.0f, 1e-4f) << m.saturation;
        EXPECT_NEAR(tubes(t, 40.0f, m.s1, m.s2)[0], -m.saturation, 0.01f * m.saturation);
        EXPECT_NEAR(tubes(t, -40.0f, m.s1, m.s2)[0], m.saturation, 0.01f * m.saturation);
        EXPECT_LT(tubes(t, 1.0f, m.s1, m.s2)[0], 0.0f);
    }
}

// Power exchanges the supply: the new mode's network restarts from its rest state (230/229 V at 7 W,
// 320/319 V at 15 W), and the two modes sound apart.
TEST(TamberPairbrelKernel, PowerRestartsTheSupplyOfItsMode)
{
    auto k = make<Kernel>(on(0, 1));
    EffectTest::run(*k, EffectTest::sine(110.0f, 0.5f, 4800, fs), block);
    k->setPower(0.0f);
    EXPECT_EQ(k->power(), Kernel::sevenWatts);
    EXPECT_FLOAT_EQ(k->powerStage(0).supplyNetwork().X[0], 230.0f);
    EXPECT_FLOAT_EQ(k->powerStage(0).supplyNetwork().X[1], 229.0f);
    EffectTest::run(*k, EffectTest::sine(110.0f, 0.5f, 4800, fs), block);
    k->setPower(1.0f);
    EXPECT_FLOAT_EQ(k->powerStage(1).supplyNetwork().X[0], 320.0f);
    EXPECT_FLOAT_EQ(k->powerStage(1).supplyNetwork().X[1], 319.0f);

    const auto x = EffectTest::sine(220.0f, 0.3f, 4800, fs);
    EXPECT_NE(render<Kernel>(on(0, 0), x), render<Kernel>(on(0, 1), x));
}

// Channel picks the knobs that sound: the other channel's knobs change nothing, its own do.
TEST(TamberPairbrelKernel, EachChannelPlaysItsOwnKnobs)
{
    const auto x = EffectTest::sine(220.0f, 0.3f, 4800, fs);
    for (int c = 0; c < 2; ++c)
    {
        const auto base = render<Kernel>(on(c, 1), x);
        for (int knobsChannel = 0; knobsChannel < 2; ++knobsChannel)
            for (auto set : {knobsOf[knobsChannel].volume, knobsOf[knobsChannel].gain, knobsOf[knobsChannel].tone})
            {
                const auto y = render<Kernel>(on(c, 1, [set](Kernel& k) { (k.*set)(0.9f); }), x);
                if (knobsChannel == c)
                    EXPECT_NE(y, base) << "channel " << c;
                else
                    EXPECT_EQ(y, base) << "channel " << c << " with the other channel's knobs";
            }
    }
}

// On each channel Gain adds harmonics and Tone lifts the treble.
TEST(TamberPairbrelKernel, GainDrivesAndToneBrightensEachChannel)
{
    for (int c = 0; c < 2; ++c)
    {
        const auto ratio = [c](float gain)
        {
            const auto x = EffectTest::sine(220.0f, 0.1f, int(fs / 4), fs);
            const auto set = knobsOf[c].gain;
            return EffectTest::harmonicRatio(render<Kernel>(on(c, 1, [=](Kernel& k) { (k.*set)(gain); }), x), 220.0f,
                                             fs, x.size() / 2);
        };
        EXPECT_TRUE(EffectTest::risesBy({ratio(0.2f), ratio(0.5f), ratio(1.0f)}, 1.2)) << "channel " << c;

        const auto toneAt = [c](float tone)
        {
            const auto set = knobsOf[c].tone, gain = knobsOf[c].gain;
            return [=](Kernel& k)
            {
                on(c, 1)(k);
                (k.*gain)(0.3f);
                (k.*set)(tone);
            };
        };
        EXPECT_GT(EffectTest::decibels(levelAt<Kernel>(toneAt(1.0f), 5000.0f, 0.01f) /
                                       levelAt<Kernel>(toneAt(0.1f), 5000.0f, 0.01f)),
                  3.0)
            << "channel " << c;
    }
}
