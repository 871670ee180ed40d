#include "dsp/amps/british-chime/tamber/TamberBoomhall200Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberBoomhall200Kernel;

void channelA(Kernel& k)
{
    k.setReverb(0.0f);
    k.setChannel(0.0f);
}

void channelB(Kernel& k)
{
    k.setReverb(0.0f);
    k.setChannel(1.0f);
}

// A stack at its knobs driving the Volume network at `volume`.
ContinuousSystem<3> loadedStack(const MarlowToneStackParts& parts, const TamberToneStacks::Law& law, double bass,
                                double middle, double treble, float volume)
{
    MarlowToneStackParts loaded = parts;
    loaded.load = Kernel::volumeNetwork(volume).resistance;
    return TamberToneStacks::atKnobs(loaded, bass, middle, treble, law);
}
} // namespace

TEST(TamberBoomhall200Kernel, StageCurvesAndGainTablesPassTheirKnownValues)
{
    const char* names[] = {"T1", "T2", "T3", "T4"};
    for (size_t i = 0; i < 4; ++i)
        expectStageCurve(Kernel::stageCurves[i], names[i]);
    expectStageCurve(Kernel::driverCurve, "driver");
    // The known tables and the derived ones: the same rule passes them at their three positions.
    expectGainTablesPassTheirValues(Kernel::chainBThird);
    expectGainTablesPassTheirValues(Kernel::chainAFirst);
    expectGainTablesPassTheirValues(Kernel::secondGang);
}

// Both stacks against their reference transfer functions (every coefficient within 0.1 %), each loaded by
// its Volume network, and reciprocal on their capacitors.
TEST(TamberBoomhall200Kernel, ToneNetworksMeetTheirReferences)
{
    const struct
    {
        double bass, middle, treble;
        float volume;
        std::array<double, 6> coefficients;
    } a[] = {
        {0.5, 0.5, 0.5, 0.5f, {0.196947, 1447.44, 3.8508e6, 9547.24, 1.55117e7, 2.65367e9}},
        {1, 1, 1, 1.0f, {0.363324, 1813.05, 2.73197e6, 13378.1, 9.1988e6, 9.0055e8}},
        {0.2, 0.8, 0.3, 0.7f, {0.21202, 4105.63, 1.64355e7, 19966.5, 9.29802e7, 1.8245e10}},
    };
    for (const auto& r : a)
        expectTransferFunction(loadedStack(TamberToneStacks::boomhall, TamberToneStacks::classic, r.bass, r.middle,
                                           r.treble, r.volume),
                               r.coefficients, 1e-3, "A");
    const struct
    {
        double shape;
        float volume;
        std::array<double, 6> coefficients;
    } b[] = {
        {0.5, 0.5f, {0.264142, 2345.1, 7.16009e6, 39835.6, 2.84116e7, 2.37207e9}},
        {0.1, 0.9f, {0.119267, 2754.44, 1.12025e7, 35612.7, 7.581e7, 8.50408e9}},
        {0.9, 0.2f, {0.462646, 2217.54, 7.6405e6, 55173.4, 2.98184e7, 2.06239e9}},
    };
    for (const auto& r : b)
        expectTransferFunction(loadedStack(TamberToneStacks::boomhallShape, TamberToneStacks::gangedShape, 0, 0,
                                           r.shape, r.volume),
                               r.coefficients, 1e-3, "B");

    const struct
    {
        const MarlowToneStackParts& parts;
        const TamberToneStacks::Law& law;
        std::array<double, 3> caps;
    } networks[] = {{TamberToneStacks::boomhall, TamberToneStacks::classic, {560e-12, 22e-9, 22e-9}},
                    {TamberToneStacks::boomhallShape, TamberToneStacks::gangedShape, {56e-12, 22e-9, 22e-9}}};
    for (const auto& n : networks)
    {
        const auto s = loadedStack(n.parts, n.law, 0.5, 0.5, 0.5, 0.5f);
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j)
                EXPECT_NEAR(n.caps[i] * s.a[i][j], n.caps[j] * s.a[j][i], 1e-9 * std::abs(n.caps[i] * s.a[i][j]));
    }
}

// The solved table's middle curve ends where the waveshaper's do, and both rails rest at 680 and 390 V
// after every design, at the base rate and with the power amp oversampled.
TEST(TamberBoomhall200Kernel, PowerStageMeetsItsKnownValues)
{
    auto k = make<Kernel>(channelA);
    const auto& power = k->powerStage();
    EXPECT_EQ(power.tubeTable().count(), 2001);
    EXPECT_NEAR(tubes(power.tubeTable(), -3.0f, 680.0f, 390.0f)[0], -63.2169f, 1e-3f);
    EXPECT_NEAR(tubes(power.tubeTable(), 3.0f, 680.0f, 390.0f)[0], 63.2168f, 1e-3f);
    EXPECT_NEAR(power.waveshaperTable().lookup(-3.0f), -63.2169f, 1e-3f);
    EXPECT_NEAR(power.waveshaperTable().lookup(3.0f), 63.2168f, 1e-3f);
    for (bool oversampled : {false, true, false})
    {
        const auto x = EffectTest::sine(110.0f, 0.5f, 4800, fs);
        EffectTest::run(*k, x, block);
        k->setPowerAmpOversampling(oversampled);
        EXPECT_EQ(power.railVoltage(0), 680.0f) << oversampled;
        EXPECT_EQ(power.railVoltage(1), 390.0f) << oversampled;
    }
}

// Channel 0 plays chain A and channel 1 chain B: the other chain's knobs change nothing; any other channel
// plays neither chain and still plays the head's post filters and power stage.
TEST(TamberBoomhall200Kernel, EachChannelPlaysItsOwnChain)
{
    const auto x = EffectTest::sine(330.0f, 0.05f, int(fs / 5), fs);
    const auto twist = [](void (*channel)(Kernel&), std::initializer_list<void (Kernel::*)(float)> knobs)
    {
        return std::function<void(Kernel&)>([channel, knobs](Kernel& k) {
            channel(k);
            for (auto set : knobs)
                (k.*set)(0.95f);
        });
    };
    const auto a = render<Kernel>(channelA, x);
    const auto b = render<Kernel>(channelB, x);
    EXPECT_EQ(render<Kernel>(twist(channelA, {&Kernel::setGain, &Kernel::setVolume, &Kernel::setShape}), x), a);
    EXPECT_EQ(render<Kernel>(twist(channelB, {&Kernel::setGain2, &Kernel::setVolume2, &Kernel::setBass,
                                              &Kernel::setMiddle, &Kernel::setTreble}),
                             x),
              b);
    EXPECT_NE(render<Kernel>(twist(channelA, {&Kernel::setGain2}), x), a);
    EXPECT_NE(render<Kernel>(twist(channelB, {&Kernel::setGain}), x), b);
    const auto neither = render<Kernel>([](Kernel& k) { k.setReverb(0.0f); k.setChannel(2.0f); }, x);
    const double level = EffectTest::rms(neither, neither.size() / 2);
    EXPECT_GT(level, 1e-4);
    EXPECT_TRUE(std::isfinite(level));
    EXPECT_NE(neither, a);
}

// The gain knob of either channel drives its chain harder: the harmonics grow with it.
TEST(TamberBoomhall200Kernel, GainKnobsAddHarmonics)
{
    const auto x = EffectTest::sine(220.0f, 0.05f, int(fs / 4), fs);
    const struct
    {
        void (*channel)(Kernel&);
        void (Kernel::*set)(float);
    } knobs[] = {{channelA, &Kernel::setGain2}, {channelB, &Kernel::setGain}};
    for (const auto& knob : knobs)
    {
        const auto ratio = [&](float g)
        {
            const auto y = render<Kernel>([&](Kernel& k) { knob.channel(k); (k.*knob.set)(g); }, x);
            return EffectTest::harmonicRatio(y, 220.0f, fs, x.size() / 2);
        };
        EXPECT_TRUE(EffectTest::risesBy({ratio(0.2f), ratio(0.5f), ratio(1.0f)}, 1.1));
    }
}

// Channel A's Bass, Middle and Treble lift their bands; channel B's Shape scoops the middle against the
// lows (the reference networks: from about 5 dB at Shape 0.1 to about 11 dB at 0.9).
TEST(TamberBoomhall200Kernel, ToneControlsMoveTheirBands)
{
    expectToneControlsLiftTheirBands<Kernel>(+[](Kernel& k) { channelA(k); k.setGain2(0.1f); });
    const auto scoop = [](float shape)
    {
        const auto at = [shape](Kernel& k) { channelB(k); k.setGain(0.1f); k.setShape(shape); };
        return EffectTest::decibels(levelAt<Kernel>(at, 100.0f, 0.01f) / levelAt<Kernel>(at, 1000.0f, 0.01f));
    };
    EXPECT_GT(scoop(0.9f) - scoop(0.1f), 3.0);
}

// Atten at full travel leaves the power tubes no drive, with the full model and with the waveshaper.
TEST(TamberBoomhall200Kernel, FullAttenuationSilencesThePowerStage)
{
    const auto x = EffectTest::sine(220.0f, 0.3f, int(fs / 5), fs);
    for (bool full : {true, false})
    {
        const auto y = render<Kernel>([full](Kernel& k) { channelA(k); k.setFullCircuitModel(full); k.setAtten(1.0f); }, x);
        EXPECT_LT(EffectTest::rms(y, 0), 1e-6) << full;
        const auto open = render<Kernel>([full](Kernel& k) { channelA(k); k.setFullCircuitModel(full); }, x);
        EXPECT_GT(EffectTest::rms(open, open.size() / 2), 1e-3) << full;
    }
}

// Reverb 0 runs no reverb: an impulse dies with the amp's own response; above 0 it leaves a tail.
TEST(TamberBoomhall200Kernel, ReverbAddsATailOnlyAboveZero)
{
    expectReverbTailOnlyAboveZero<Kernel>();
}

// Shape beyond [0.001, 0.999], and Bass or Middle below 0.01, are held there and kept so.
TEST(TamberBoomhall200Kernel, ToneKnobsAreHeldToTheirRanges)
{
    auto k = make<Kernel>(channelA);
    const struct
    {
        void (Kernel::*set)(float);
        float (Kernel::*stored)() const;
        float value, held;
    } cases[] = {
        {&Kernel::setShape, &Kernel::storedShape, 1.5f, 0.999f},  {&Kernel::setShape, &Kernel::storedShape, -1.0f, 0.001f},
        {&Kernel::setBass, &Kernel::storedBass, 0.0f, 0.01f},     {&Kernel::setMiddle, &Kernel::storedMiddle, -0.5f, 0.01f},
        {&Kernel::setShape, &Kernel::storedShape, 0.4f, 0.4f},
    };
    for (const auto& c : cases)
    {
        ((*k).*c.set)(c.value);
        EXPECT_EQ(((*k).*c.stored)(), c.held) << c.value;
    }
}
