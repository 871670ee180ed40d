#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberTV50Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/blocks/filters/Decibels.h"

#include "tests/dsp/amps/british-chime/tamber/TamberKernelTest.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;
using namespace QN::ZRB::FX::VN3::TamberTest;

namespace
{
using Kernel = TamberTV50Kernel;

ContinuousSystem<3> stack(double bass, double middle, double treble)
{
    return marlowToneStack(TamberToneStacks::tv50, std::pow(std::max(bass, 0.01), 3.3219281), std::max(middle, 0.01),
                           treble);
}

void defaults(Kernel&) {}
} // namespace

TEST(TamberTV50Kernel, StageCurvesPassTheirKnownValues)
{
    const char* names[] = {"stage 1", "stage 2", "stage 3", "phase inverter"};
    for (size_t i = 0; i < 4; ++i)
        expectStageCurve(Kernel::stageCurves[i], names[i]);
}

// The check values at 0.5 within 1.5 % each (a corner moved by 1.5 % moves a response by less than 0.15 dB),
// the network reciprocal, and the reference magnitudes (given to 0.1 dB) within 0.5 dB.
TEST(TamberTV50Kernel, ToneStackMeetsItsCheckValuesAndResponses)
{
    const auto s = stack(0.5, 0.5, 0.5);
    const double a[3][3] = {{-26449.4, 24727.5, -20763.5}, {168.597, -906.732, 878.092}, {-141.57, 878.092, -1415.57}};
    const double b[3] = {22485.4, -139.957, 679.049}, c[3] = {-0.502573, -0.465011, 0.395965};
    const double k[3] = {150e-12, 22e-9, 22e-9};
    for (size_t i = 0; i < 3; ++i)
    {
        for (size_t j = 0; j < 3; ++j)
        {
            EXPECT_NEAR(s.a[i][j] / a[i][j], 1.0, 0.015) << i << j;
            EXPECT_NEAR(k[i] * s.a[i][j], k[j] * s.a[j][i], 1e-9 * std::abs(k[i] * s.a[i][j])) << i << j;
        }
        EXPECT_NEAR(s.b[i] / b[i], 1.0, 0.015) << i;
        EXPECT_NEAR(s.c[i] / c[i], 1.0, 0.015) << i;
    }
    EXPECT_NEAR(s.d / 0.571619, 1.0, 0.015);

    const double hz[8] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    const struct
    {
        double bass, middle, treble, dB[8];
    } rows[] = {
        {0.48, 0.47, 0.75, {-10.5, -9.5, -10.1, -13.4, -14.0, -9.9, -4.8, -3.0}},
        {0.5, 0.5, 0.5, {-9.8, -8.8, -9.5, -12.9, -14.3, -11.6, -7.1, -5.6}},
        {1, 0.5, 0.5, {-3.0, -4.6, -8.1, -13.9, -15.0, -11.7, -7.1, -5.6}},
        {0, 0.5, 0.5, {-15.9, -14.2, -13.7, -13.5, -13.2, -11.1, -7.1, -5.5}},
        {0.5, 1, 0.5, {-9.0, -8.0, -8.3, -10.0, -10.6, -9.1, -5.8, -4.5}},
        {0.5, 0, 0.5, {-10.7, -9.7, -10.9, -17.2, -24.8, -15.8, -9.1, -7.2}},
        {0.5, 0.5, 1, {-10.2, -9.2, -10.0, -13.6, -13.1, -8.2, -2.8, -0.9}},
        {0.5, 0.5, 0, {-9.3, -8.3, -8.9, -11.9, -14.1, -15.1, -15.0, -14.7}},
        {1, 1, 1, {-3.5, -5.2, -8.4, -11.6, -10.6, -7.1, -2.5, -0.8}},
        {0, 0, 0, {-18.4, -16.6, -16.2, -17.6, -20.6, -24.9, -30.7, -35.6}},
    };
    for (const auto& r : rows)
        for (size_t f = 0; f < 8; ++f)
            EXPECT_NEAR(20.0 * std::log10(magnitude(stack(r.bass, r.middle, r.treble), hz[f])), r.dB[f], 0.5)
                << r.bass << " " << r.middle << " " << r.treble << " at " << hz[f];
}

// Bass and Middle are held to [0.01, 1] and kept so; Treble is used as it comes.
TEST(TamberTV50Kernel, BassAndMiddleAreClamped)
{
    auto k = make<Kernel>(defaults);
    k->setBass(0.0f);
    k->setMiddle(1.5f);
    EXPECT_EQ(k->storedBass(), 0.01f);
    EXPECT_EQ(k->storedMiddle(), 1.0f);
    const auto atBass = [](float bass) { return [bass](Kernel& t) { t.setBass(bass); }; };
    const auto x = EffectTest::sine(110.0f, 0.05f, 4800, fs);
    EXPECT_EQ(render<Kernel>(atBass(0.0f), x), render<Kernel>(atBass(0.01f), x));
}

// The solved table: its grid, the tube currents at rest and the odd output through its known points.
TEST(TamberTV50Kernel, PowerTableMeetsItsKnownValues)
{
    FlexiPowerAmpStage<3> stage(TamberPowerStages::tv50);
    stage.prepare();
    const SolvedNonlinearityTable& t = stage.tubeTable();
    EXPECT_EQ(t.count(), 1201);
    EXPECT_EQ(t.lowerDrive(), -6.0f);
    EXPECT_EQ(t.upperDrive(), 6.0f);
    const auto rest = tubes(t, 0.0f, 380.0f, 379.0f);
    EXPECT_NEAR(rest[1], -0.11027f, 1e-5f);
    EXPECT_NEAR(rest[2], -0.0024299f, 1e-7f);
    for (const auto& [drive, value] : {std::pair{1.0f, 6.3295f}, std::pair{6.0f, 27.419f}})
    {
        EXPECT_NEAR(tubes(t, drive, 380.0f, 379.0f)[0], value, 1e-3f) << drive;
        EXPECT_NEAR(tubes(t, -drive, 380.0f, 379.0f)[0], -value, 1e-3f) << drive;
    }
}

// Every design of the supply loads its rest state; the full model off leaves the supply where it rests.
TEST(TamberTV50Kernel, SupplyStartsAtRestAndStandsStillWithTheWaveshaper)
{
    auto k = make<Kernel>(defaults);
    const auto& supply = k->powerStage().supplyNetwork();
    const float x[] = {380.0f, 379.0f, 0.00242994609f};
    const float w[] = {302.770386f, 0.110273197f, 0.00242994609f};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(supply.X[i], x[i]) << i;
        EXPECT_FLOAT_EQ(supply.previousU[i], w[i]) << i;
    }
    EXPECT_FLOAT_EQ(supply.portCurrent, 0.112703145f);

    k->setFullCircuitModel(false);
    const auto y = EffectTest::run(*k, EffectTest::sine(220.0f, 0.5f, 4800, fs), block);
    EXPECT_GT(EffectTest::rms(y), 1e-3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(supply.X[i], x[i]) << i;
}

// Drive sets the input gain at once (-7.16 dB at 0, -2.16 dB at 1); the smoothed Drive glides to a jump
// with the 0.5 Hz one-pole: about a quarter of the way after 0.1 s, all but 1 % after 1.5 s.
TEST(TamberTV50Kernel, DriveActsAtOnceOnTheInputAndGlidesInTheNetworks)
{
    auto k = make<Kernel>([](Kernel& t) { t.setDrive(0.0f); });
    EXPECT_FLOAT_EQ(k->inputGain(), QN::ZRB::TK::dbToGain(-7.16091156f));
    k->setDrive(1.0f);
    EXPECT_FLOAT_EQ(k->inputGain(), QN::ZRB::TK::dbToGain(-2.16091156f));
    const auto run = [&k](float seconds)
    { EffectTest::run(*k, std::vector<float>(size_t(seconds * fs), 0.0f), block); };
    run(0.1f);
    EXPECT_NEAR(k->smoothedDrive(), 1.0 - std::exp(-2.0 * M_PI * 0.5 * 0.1), 0.01);
    run(1.4f);
    EXPECT_GT(k->smoothedDrive(), 0.99f);
}

// Gain drives the stages harder: the harmonics of a sine grow with it.
TEST(TamberTV50Kernel, GainAddsHarmonics)
{
    const auto ratio = [](float gain)
    {
        const auto x = EffectTest::sine(220.0f, 0.1f, int(fs / 4), fs);
        return EffectTest::harmonicRatio(render<Kernel>([gain](Kernel& t) { t.setGain(gain); }, x), 220.0f, fs,
                                         x.size() / 2);
    };
    EXPECT_TRUE(EffectTest::risesBy({ratio(0.1f), ratio(0.5f), ratio(1.0f)}, 1.2));
}

TEST(TamberTV50Kernel, ToneControlsLiftTheirBands)
{
    expectToneControlsLiftTheirBands<Kernel>([](Kernel& k) { k.setGain(0.2f); });
}
