#include "dsp/amps/british-chime/tamber/TamberGW30Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberGW30Kernel;
} // namespace

TEST(TamberGW30Kernel, StageCurvesPassTheirKnownValues)
{
    const char* names[] = {"T1", "T2", "T3"};
    for (size_t i = 0; i < 3; ++i)
        expectStageCurve(Kernel::stageCurves[i], names[i]);
}

// The reference transfer functions (every coefficient within 0.1 %) and a reciprocal network.
TEST(TamberGW30Kernel, ToneNetworkMeetsItsReferences)
{
    const ToneReference references[] = {
        {0.5, 0.5, 0.5, {0.281687, 2220.89, 7.06017e6, 17331, 4.03961e7, 5.45797e9}},
        {1, 1, 1, {0.526488, 2695.84, 4.69557e6, 16428.7, 1.07721e7, 9.00125e8}},
        {0.2, 0.8, 0.3, {0.246154, 5729.12, 2.98619e7, 29243.8, 2.13632e8, 3.02765e10}},
    };
    expectToneNetwork(TamberToneStacks::gw30, references, {250e-12, 22e-9, 22e-9}, "GW30");
}

// The solved table: its grid, the waveshaper's known ends (its middle curve, inverting) and the tube
// currents at rest, those of the rest state's port entries (as the TV50's and the Pair Brel's are); the
// supply starts at its rest state.
TEST(TamberGW30Kernel, PowerStageMeetsItsKnownValues)
{
    FlexiPowerAmpStage<2> stage(TamberPowerStages::gw30);
    stage.prepare();
    const SolvedNonlinearityTable& t = stage.tubeTable();
    EXPECT_EQ(t.count(), 8001);
    EXPECT_NEAR(tubes(t, -40.0f, 335.0f, 320.0f)[0], 26.5051f, 1e-3f);
    EXPECT_NEAR(tubes(t, 40.0f, 335.0f, 320.0f)[0], -26.5051f, 1e-3f);
    const auto rest = tubes(t, 0.0f, 335.0f, 320.0f);
    EXPECT_NEAR(rest[1], -0.140248895f, 1e-6f);
    EXPECT_NEAR(rest[2], -0.0117921103f, 1e-7f);

    auto k = make<Kernel>([](Kernel&) {});
    EXPECT_FLOAT_EQ(k->powerStage().supplyNetwork().X[0], 335.0f);
    EXPECT_FLOAT_EQ(k->powerStage().supplyNetwork().X[1], 320.0f);
}

// Gain adds harmonics; Volume 0 silences the power stage.
TEST(TamberGW30Kernel, GainDrivesAndVolumeZeroSilences)
{
    const auto x = EffectTest::sine(220.0f, 0.1f, int(fs / 4), fs);
    const auto ratio = [&x](float gain)
    {
        return EffectTest::harmonicRatio(render<Kernel>([gain](Kernel& k) { k.setGain(gain); }, x), 220.0f, fs,
                                         x.size() / 2);
    };
    EXPECT_TRUE(EffectTest::risesBy({ratio(0.2f), ratio(0.5f), ratio(1.0f)}, 1.2));
    EXPECT_EQ(EffectTest::peak(render<Kernel>([](Kernel& k) { k.setVolume(0.0f); }, x)), 0.0f);
}

TEST(TamberGW30Kernel, ToneControlsLiftTheirBands)
{
    expectToneControlsLiftTheirBands<Kernel>([](Kernel& k) { k.setGain(0.2f); });
}
