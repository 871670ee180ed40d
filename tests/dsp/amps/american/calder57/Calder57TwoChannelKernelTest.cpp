/*
 * Puts two amp models, the Rookley and the Custom Tessa Amp, through shared templates, first as
 * bare power stages and then as whole kernels. The factory templates hand out a newly built and
 * reset object on each call, so no measurement inherits circuit state from an earlier one. Stage
 * tests read matrices, currents and phase straight from the circuit, while kernel tests judge the
 * sound by tone amplitudes over the second half of a run, once the start has died away.
 */
#include "dsp/amps/american/calder57/Calder57CustomTessaAmpKernel.h"
#include "dsp/amps/american/calder57/Calder57RookleyKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::run;
using EffectTest::runStage;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

template <typename Stage> std::unique_ptr<Stage> powerStage(float presence = 0.5f)
{
    auto stage = std::make_unique<Stage>();
    stage->prepare();
    // Rate and Presence are set before reset, so the run starts from the reset state with its
    // final coefficients.
    stage->setSampleRate(fs);
    stage->setPresence(presence);
    stage->reset();
    return stage;
}

template <typename Kernel> std::unique_ptr<Kernel> kernel(float presence, float treble = 0.5f)
{
    auto k = std::make_unique<Kernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(fs);
    k->setMode(1.0f);
    // Callers that leave the mode at 1 hear this volume; the Microphone volume keeps its default.
    k->setInstVolume(0.3f);
    k->setPresence(presence);
    k->setTreble(treble);
    k->reset();
    return k;
}

} // namespace

// The Presence pot enters the circuit as e = 1 + 5000 (1 - p) over the pole e + 758.391; the Rookley
// replaces the load side's entries and keeps the others.
TEST(Calder57TwoChannelPowerStages, PresenceEntersThroughItsPole)
{
    const struct
    {
        float presence;
        double e;
    } cases[] = {{1.0f, 1.0}, {0.0f, 5001.0}, {0.5f, 2501.0}};
    for (const auto& c : cases)
    {
        auto tessa = powerStage<Calder57TessaAmpPowerStage>(c.presence);
        auto rookley = powerStage<Calder57RookleyPowerStage>(c.presence);
        const auto& t = tessa->circuit();
        const auto& r = rookley->circuit();
        const double over = c.e + 758.391;
        // A is stored by rows of 12, so this is row 1, column 1, the same entry as A[13] below.
        EXPECT_FLOAT_EQ(float(t.A[1 * 12 + 1]), float(-1e7 / over)) << c.presence;
        EXPECT_FLOAT_EQ(float(r.A[1 * 12 + 1]), float(-1e7 / over)) << c.presence;
        // The factor e / over runs from 1 / 759.391 at full Presence to 5001 / 5759.391 at none,
        // so the Tessa entry goes from about -0.061 to -39.99; the Rookley's is a quarter of that.
        EXPECT_FLOAT_EQ(float(t.A[2 * 12 + 8]), float(-46.05918 * c.e / over)) << c.presence;
        EXPECT_FLOAT_EQ(float(r.A[2 * 12 + 8]), float(-11.5148 * c.e / over)) << c.presence;
        EXPECT_FLOAT_EQ(float(r.F[1 * 5 + 1]), -4052.0f);
        EXPECT_FLOAT_EQ(float(t.F[1 * 5 + 1]), -4670.6f);
        EXPECT_FLOAT_EQ(float(r.Fo[1]), 202.6f);
    }
    // Literal values catch a mistake that the formula above would share: -1e7 / 759.391 =
    // -13168.45.
    EXPECT_NEAR(powerStage<Calder57TessaAmpPowerStage>(1.0f)->circuit().A[13], -13168.45, 0.01);
    EXPECT_NEAR(powerStage<Calder57TessaAmpPowerStage>(0.0f)->circuit().A[13], -1736.295, 0.001);
}

// At rest both power stages settle balanced with no diode conducting and a small output; the input is
// limited to +-3 V; a full-scale square and a DC step far past it stay finite.
template <typename Stage> void checkPowerStage()
{
    auto rest = powerStage<Stage>();
    const auto y = runStage(*rest, std::vector<float>(size_t(2 * fs), 0.0f));
    float peak = 0.0f;
    // The first second is left out of the peak because the supply and bias are still settling.
    for (size_t t = y.size() / 2; t < y.size(); ++t)
        peak = std::max(peak, std::abs(y[t]));
    EXPECT_LT(peak, 0.15f);
    EXPECT_GT(amplitudeAt(y, 100.0f, fs, y.size() / 2), 1e-5);
    for (int d : {0, 2, 4})
        EXPECT_EQ(rest->circuit().i[d], 0.0) << d;
    EXPECT_GT(rest->circuit().i[1], 0.01);
    EXPECT_NEAR(rest->circuit().i[1], rest->circuit().i[3], 1e-4);
    EXPECT_GE(rest->phase(), 0.0f);
    EXPECT_LE(rest->phase(), 3.1415927f);

    auto limited = powerStage<Stage>(), direct = powerStage<Stage>();
    // Exact equality holds only if the limit acts before anything with memory sees the input.
    EXPECT_EQ(runStage(*limited, std::vector<float>(2000, 1000.0f)),
              runStage(*direct, std::vector<float>(2000, 3.0f)));
    for (const auto& x :
         {EffectTest::square(110.0f, 1e4f, int(fs), fs), std::vector<float>(size_t(fs), -1e4f)})
    {
        auto stage = powerStage<Stage>();
        for (float v : runStage(*stage, x))
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_TRUE(stage->circuit().stateIsFinite());
    }
}

TEST(Calder57TwoChannelPowerStages, RestLimitAndHardDrive)
{
    checkPowerStage<Calder57RookleyPowerStage>();
    checkPowerStage<Calder57TessaAmpPowerStage>();
}

// Presence lifts the highs of the whole amp against its lows, and so does Treble.
template <typename Kernel> void checkPresenceAndTreble()
{
    const auto tilt = [](float presence, float treble)
    {
        // Both kernels share the same knobs; low and high name the test tones. Dividing their
        // levels cancels any overall gain change a knob brings.
        auto low = kernel<Kernel>(presence, treble), high = kernel<Kernel>(presence, treble);
        const auto a = run(*low, EffectTest::sine(150.0f, 0.05f, int(fs / 2), fs));
        const auto b = run(*high, EffectTest::sine(3000.0f, 0.05f, int(fs / 2), fs));
        return amplitudeAt(b, 3000.0f, fs, b.size() / 2) / amplitudeAt(a, 150.0f, fs, a.size() / 2);
    };
    EXPECT_GT(tilt(1.0f, 0.5f), 1.2 * tilt(0.0f, 0.5f));
    EXPECT_GT(tilt(0.5f, 1.0f), 1.2 * tilt(0.5f, 0.1f));
}

TEST(Calder57TwoChannelKernels, PresenceAndTrebleLiftTheHighs)
{
    checkPresenceAndTreble<Calder57RookleyKernel>();
    checkPresenceAndTreble<Calder57CustomTessaAmpKernel>();
}

// With the defaults' unequal volumes (InstVol 2.5, MicVol 4.5 on the 1..12 scale) the Custom Tessa Amp's
// Microphone channel (Mode 0) plays louder than its Instrument channel (Mode 1).
TEST(Calder57TwoChannelKernels, TessaAmpDefaultVolumesGiveTheModesDifferentLevels)
{
    const auto x = EffectTest::sine(220.0f, 0.05f, int(fs / 2), fs);
    const auto levelIn = [&](float mode)
    {
        auto k = kernel<Calder57CustomTessaAmpKernel>(10.0f / 11.0f);
        // Knob positions map to 0..1 as (position - 1) / 11, so 2.5 gives 1.5 / 11 and 4.5 gives
        // 3.5 / 11.
        k->setInstVolume(1.5f / 11.0f);
        k->setMicVolume(3.5f / 11.0f);
        k->setMode(mode);
        // A second reset is needed because the factory reset the kernel with other volumes and
        // mode.
        k->reset();
        const auto y = run(*k, x);
        return amplitudeAt(y, 220.0f, fs, y.size() / 2);
    };
    EXPECT_GT(levelIn(0.0f), 1.5 * levelIn(1.0f));
}
