/*
 * Reads the kernel's stored curves and solved power tables directly against known numbers, then
 * judges its sound by rendering sines and comparing samples, harmonics, level or peak. Every
 * render builds its own kernel, applies the setup lambda and resets before audio, so renders share
 * no state. The supply check instead keeps one kernel playing across mode switches.
 */
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberWimbrelKernel.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberWimbrelKernel;
} // namespace

TEST(TamberWimbrelKernel, StageCurvesPassTheirKnownValues)
{
    // Row 0 is 7 W and row 1 is 15 W, the same order that setOutput and powerStage use.
    for (size_t m = 0; m < 2; ++m)
        for (size_t s = 0; s < 3; ++s)
            expectStageCurve(Kernel::stageCurves[m][s], (std::string(m ? "15 W stage " : "7 W stage ") +
                                                          std::to_string(s + 1))
                                                             .c_str());
}

// Each mode's solved table and its waveshaper (the middle curve) through the known ends, inverting.
TEST(TamberWimbrelKernel, PowerStagesMeetTheirKnownValues)
{
    const struct
    {
        const FlexiPowerAmpMember& member;
        float s1, s2, end;
    } modes[] = {{TamberPowerStages::wimbrel7W, 230, 229, 12.1329f}, {TamberPowerStages::wimbrel15W, 320, 319, 16.8813f}};
    for (const auto& m : modes)
    {
        FlexiPowerAmpStage<2> stage(m.member);
        stage.prepare();
        EXPECT_EQ(stage.tubeTable().count(), 8001);
        // At the rest voltages of 7 W, 230 and 229, a drive of -40 must give +12.1329 and +40 the
        // negative.
        EXPECT_NEAR(tubes(stage.tubeTable(), -40.0f, m.s1, m.s2)[0], m.end, 1e-3f);
        EXPECT_NEAR(tubes(stage.tubeTable(), 40.0f, m.s1, m.s2)[0], -m.end, 1e-3f);
    }
}

// Output switches the preamp curves as well as the power stage, and restarts the new mode's supply from its
// rest state while audio runs.
TEST(TamberWimbrelKernel, OutputSwitchesTheWholeSetOfCurves)
{
    const auto x = EffectTest::sine(220.0f, 0.2f, 4800, fs);
    EXPECT_NE(render<Kernel>([](Kernel& k) { k.setOutput(0.0f); }, x),
              render<Kernel>([](Kernel& k) { k.setOutput(1.0f); }, x));

    auto k = make<Kernel>([](Kernel&) {});
    for (const auto& [mode, x0, x1] : {std::tuple{0.0f, 230.0f, 229.0f}, std::tuple{1.0f, 320.0f, 319.0f}})
    {
        // Playing first moves the supply off its rest; the voltages are read straight after
        // setOutput, so the restart must happen in that call, not in the next block.
        EffectTest::run(*k, x, block);
        k->setOutput(mode);
        EXPECT_FLOAT_EQ(k->powerStage(int(mode)).supplyNetwork().X[0], x0);
        EXPECT_FLOAT_EQ(k->powerStage(int(mode)).supplyNetwork().X[1], x1);
    }
}

// Gain adds harmonics, Tone brightens; Gain 0 and Volume 0 each silence the head.
TEST(TamberWimbrelKernel, KnobsDoWhatTheyName)
{
    const auto x = EffectTest::sine(220.0f, 0.1f, int(fs / 4), fs);
    const auto ratio = [&x](float gain)
    {
        // Harmonics are measured from sample 6000 of 12000, past the onset.
        return EffectTest::harmonicRatio(render<Kernel>([gain](Kernel& k) { k.setGain(gain); }, x), 220.0f, fs,
                                         x.size() / 2);
    };
    EXPECT_TRUE(EffectTest::risesBy({ratio(0.2f), ratio(0.5f), ratio(1.0f)}, 1.2));
    const auto toneAt = [](float tone) { return [tone](Kernel& k) { k.setGain(0.3f); k.setTone(tone); }; };
    EXPECT_GT(EffectTest::decibels(levelAt<Kernel>(toneAt(1.0f), 5000.0f, 0.01f) /
                                   levelAt<Kernel>(toneAt(0.1f), 5000.0f, 0.01f)),
              3.0);
    // Exact zero is required, so even a tiny offset or a knob still gliding down would fail.
    EXPECT_EQ(EffectTest::peak(render<Kernel>([](Kernel& k) { k.setGain(0.0f); }, x)), 0.0f);
    EXPECT_EQ(EffectTest::peak(render<Kernel>([](Kernel& k) { k.setVolume(0.0f); }, x)), 0.0f);
}
