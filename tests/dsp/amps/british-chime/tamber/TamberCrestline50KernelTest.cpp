#include "dsp/amps/british-chime/tamber/TamberCrestline50Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberCrestline50Kernel;

void reverbOff(Kernel& k)
{
    k.setReverb(0.0f);
}
} // namespace

TEST(TamberCrestline50Kernel, StageCurvesAndGainTablesPassTheirKnownValues)
{
    const char* names[] = {"T1", "T2", "T3", "T4"};
    for (size_t i = 0; i < 4; ++i)
        expectStageCurve(Kernel::stageCurves[i], names[i]);
    expectGainTablesPassTheirValues(Kernel::gainTables);
}

// The reference transfer functions (every coefficient within 0.1 %) and a reciprocal network.
TEST(TamberCrestline50Kernel, ToneNetworkMeetsItsReferences)
{
    const ToneReference references[] = {
        {0.5, 0.5, 0.5, {0.203463, 1266.27, 3.20948e6, 10612.7, 1.77011e7, 2.73343e9}},
        {1, 1, 1, {0.419563, 1708.7, 2.55081e6, 13566, 8.6471e6, 7.7785e8}},
        {0.2, 0.8, 0.3, {0.200149, 3748.04, 1.40742e7, 20716.9, 1.02295e8, 1.76435e10}},
    };
    expectToneNetwork(TamberToneStacks::crestline, references, {500e-12, 22e-9, 22e-9}, "Crestline");
}

// The waveshaper's known ends (the solved table's middle curve) and the supply's rest state.
TEST(TamberCrestline50Kernel, PowerStageMeetsItsKnownValues)
{
    FlexiPowerAmpStage<3> stage(TamberPowerStages::crestline);
    stage.prepare();
    EXPECT_EQ(stage.tubeTable().count(), 4001);
    EXPECT_NEAR(tubes(stage.tubeTable(), -4.0f, 384.0f, 382.0f)[0], 28.6975f, 1e-3f);
    EXPECT_NEAR(tubes(stage.tubeTable(), 4.0f, 384.0f, 382.0f)[0], -28.7313f, 1e-3f);
    auto k = make<Kernel>(reverbOff);
    const float x[] = {384.0f, 382.0f, 0.00268933503f};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(k->powerStage().supplyNetwork().X[i], x[i]) << i;
}

// Volume is linear: 0.5 halves the preamp and 0 silences it; the clean head at half Volume plays half the
// level (its power stage is nearly linear on a small signal).
TEST(TamberCrestline50Kernel, VolumeIsLinearAndGainDrives)
{
    const auto x = EffectTest::sine(440.0f, 0.002f, int(fs / 4), fs);
    const auto at = [&x](float volume)
    {
        return EffectTest::amplitudeAt(render<Kernel>([volume](Kernel& k) { reverbOff(k); k.setGain(0.3f); k.setVolume(volume); }, x),
                                       440.0f, fs, x.size() / 2);
    };
    EXPECT_NEAR(at(0.5f) / at(1.0f), 0.5, 0.02);
    EXPECT_EQ(at(0.0f), 0.0);

    const auto loud = EffectTest::sine(220.0f, 0.1f, int(fs / 4), fs);
    const auto ratio = [&loud](float gain)
    {
        return EffectTest::harmonicRatio(render<Kernel>([gain](Kernel& k) { reverbOff(k); k.setGain(gain); }, loud),
                                         220.0f, fs, loud.size() / 2);
    };
    EXPECT_TRUE(EffectTest::risesBy({ratio(0.2f), ratio(0.5f), ratio(1.0f)}, 1.1));
}

// Reverb 0 runs no reverb: an impulse dies with the amp's own response; above 0 it leaves a tail.
TEST(TamberCrestline50Kernel, ReverbAddsATailOnlyAboveZero)
{
    expectReverbTailOnlyAboveZero<Kernel>();
}
