#include "dsp/amps/british-chime/tamber/TamberGW200Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberGW200Kernel;
} // namespace

TEST(TamberGW200Kernel, CurvesPassTheirKnownValues)
{
    expectStageCurve(Kernel::tubeCurve, "T");
    expectStageCurve(Kernel::powerCurve, "P");
}

// The reference transfer functions (every coefficient within 0.1 %) and a reciprocal network; Bass is held
// to [0.001, 1] and kept, Middle taken as it comes.
TEST(TamberGW200Kernel, ToneNetworkMeetsItsReferences)
{
    const ToneReference references[] = {
        {0.5, 0.5, 0.5, {0.287363, 1648.68, 4.66497e6, 15231.8, 2.26704e7, 1.69765e9}},
        {1, 1, 1, {0.547785, 2164.58, 3.46563e6, 15997.4, 6.83482e6, 2.41859e8}},
        {0.2, 0.8, 0.3, {0.244312, 8587.45, 4.36012e7, 41400.7, 3.70492e8, 3.15142e10}},
    };
    expectToneNetwork(TamberToneStacks::gw200, references, {270e-12, 47e-9, 22e-9}, "GW200",
                      TamberToneStacks::middleRheostat);
    auto k = make<Kernel>([](Kernel& t) { t.setBass(0.0f); t.setMiddle(0.0f); });
    EXPECT_FLOAT_EQ(k->storedBass(), 0.001f);
    EXPECT_FLOAT_EQ(k->toneStack().middle(), 0.0f);
}

// The Gain glides: after a reset the smoother stands at the target; a new target is reached through the
// 0.5 Hz one-pole a block at a time, and a Gain of 0 silences the preamp.
TEST(TamberGW200Kernel, GainGlidesToItsTarget)
{
    auto k = make<Kernel>([](Kernel& t) { t.setGain(0.62f); });
    const std::vector<float> x = EffectTest::sine(220.0f, 0.1f, block, fs);
    EffectTest::run(*k, x, block);
    EXPECT_FLOAT_EQ(k->smoothedGain(), 0.62f);
    k->setGain(0.0f);
    EffectTest::run(*k, x, block);
    const double oneBlock = 1.0 - std::exp(-2.0 * std::numbers::pi * 0.5 * block / fs); // the one-pole's step
    EXPECT_NEAR(k->smoothedGain(), 0.62 * (1.0 - oneBlock), 2e-4);
    EffectTest::run(*k, EffectTest::sine(220.0f, 0.1f, int(10 * fs), fs), block);
    EXPECT_LT(k->smoothedGain(), 1e-4f);
    EXPECT_LT(EffectTest::peak(EffectTest::run(*k, EffectTest::sine(220.0f, 0.1f, 4096, fs), block)), 1e-3f);
}

// A head with headroom: on a hot input the top half of Gain (its taper puts most of the gain there) adds
// harmonics; Volume 0 silences the power curve.
TEST(TamberGW200Kernel, GainDrivesAndVolumeZeroSilences)
{
    const auto x = EffectTest::sine(220.0f, 0.6f, int(fs / 4), fs);
    const auto ratio = [&x](float gain)
    {
        return EffectTest::harmonicRatio(render<Kernel>([gain](Kernel& k) { k.setGain(gain); }, x), 220.0f, fs,
                                         x.size() / 2);
    };
    EXPECT_TRUE(EffectTest::risesBy({ratio(0.5f), ratio(1.0f)}, 1.5));
    EXPECT_EQ(EffectTest::peak(render<Kernel>([](Kernel& k) { k.setVolume(0.0f); }, x)), 0.0f);
}

TEST(TamberGW200Kernel, ToneControlsLiftTheirBands)
{
    expectToneControlsLiftTheirBands<Kernel>([](Kernel& k) { k.setGain(0.2f); });
}
