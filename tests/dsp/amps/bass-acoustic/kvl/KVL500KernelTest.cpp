#include "dsp/amps/bass-acoustic/kvl/KVL500Kernel.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <numeric>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = KVL500Kernel;
using namespace BassKernelTest;

double changeDb(const KernelSetup<Kernel>& from, const KernelSetup<Kernel>& to, float hz,
                float amplitude = diPeak)
{
    return BassKernelTest::changeDb<Kernel>(from, to, hz, amplitude);
}

double magnitude(const QN::ZRB::TK::FirstOrderSection& s, float hz, float rate = fs)
{
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * hz / rate);
    return std::abs((double(s.b[0]) + double(s.b[1]) * z) / (1.0 + double(s.a[0]) * z));
}
} // namespace

// The active mid circuit's system at the kernel's values, and at Mid 1 its output is the fourth state
// alone (every printed digit).
TEST(KVL500Kernel, ActiveMidCircuitMeetsItsMatrices)
{
    const ContinuousSystem<4> m = activeMidSystem(kvl500ActiveMid, 0.5);
    const double a[4][4] = {{-10468.3, 0, 0, -4545.45},
                            {0, -66558.4, -45454.5, -4870.13},
                            {0, -1000, -1666.67, 0},
                            {-45454.5, -4870.13, 0, -53571.4}};
    const double b[4] = {9090.91, 66558.4, 1666.67, 50324.7};
    const double c[4] = {0, -0.267857, 0, 0.553571};
    const auto near = [](double value, double printed)
    { EXPECT_NEAR(value, printed, 5e-6 * std::fabs(printed) + 1e-12); };
    for (int r = 0; r < 4; ++r)
    {
        for (int col = 0; col < 4; ++col)
            near(m.a[size_t(r)][size_t(col)], a[r][col]);
        near(m.b[size_t(r)], b[r]);
        near(m.c[size_t(r)], c[r]);
    }
    near(m.d, 0.267857);
    const ContinuousSystem<4> top = activeMidSystem(kvl500ActiveMid, 1.0);
    EXPECT_EQ(top.d, 0.0);
    EXPECT_EQ(top.c[1], 0.0);
    EXPECT_GT(top.c[3], 0.0);
}

// Gain 0 is silence; at Gain 1 the feedback capacitor puts the corner at 1 / (2 pi 50k 220p), about
// 14.5 kHz (-3 dB there); at lower gains the corner passes half the rate and the filter is a plain gain.
TEST(KVL500Kernel, InputFilterFollowsTheGainPot)
{
    EXPECT_EQ(EffectTest::peak(
                  render<Kernel>([](Kernel& k) { k.setGain(0.0f); }, EffectTest::sine(220, 1, 4800, fs))),
              0.0f);
    const auto top = make<Kernel>([](Kernel& k) { k.setGain(1.0f); });
    const float corner = 1.0f / (2.0f * std::numbers::pi_v<float> * 50000.0f * 2.2e-10f);
    EXPECT_NEAR(
        EffectTest::decibels(magnitude(top->inputSection(), corner) / magnitude(top->inputSection(), 20)),
        -3.01, 0.05);
    const auto half = make<Kernel>([](Kernel& k) { k.setGain(0.5f); });
    EXPECT_NEAR(magnitude(half->inputSection(), 20000.0f), std::pow(0.5, 3.321928), 1e-6);

    // A rate change designs the filter again: at 96 kHz the corner at Gain 1 stays where it is.
    top->setSampleRate(2.0f * fs);
    EXPECT_NEAR(magnitude(top->inputSection(), corner, 2.0f * fs) /
                    magnitude(top->inputSection(), 20, 2.0f * fs),
                std::sqrt(0.5), 1e-3);
}

// The light comes on as the stages clip, stays off for a clean DI, and goes out after the note.
TEST(KVL500Kernel, ClipLightFollowsTheStages)
{
    const auto k = make<Kernel>([](Kernel& kernel) { kernel.setGain(1.0f); });
    EffectTest::run(*k, EffectTest::sine(110, 1.0f, 4800, fs), block);
    EXPECT_EQ(k->runtimeValue(), 1.0f);
    EffectTest::run(*k, std::vector<float>(size_t(fs), 0.0f), block);
    EXPECT_EQ(k->runtimeValue(), 0.0f);

    const auto clean = make<Kernel>([](Kernel& kernel) { kernel.setGain(0.3f); });
    EffectTest::run(*clean, EffectTest::sine(110, diPeak, 4800, fs), block);
    EXPECT_EQ(clean->runtimeValue(), 0.0f);
}

// The LED curve's known points, within 1 % (their printed two figures).
TEST(KVL500Kernel, ClipLedCurvePassesItsPoints)
{
    const float points[][2] = {{0, 9.4e-11f}, {2, 9.4e-11f}, {3, 2.3e-10f}, {4, 5.0e-9f}, {5, 1.3e-7f},
                               {6, 2.6e-6f},  {7, 4.0e-5f},  {8, 5.7e-4f},  {9, 5.9e-3f}, {10, 0.0244f}};
    const auto k = make<Kernel>([](Kernel&) {});
    for (const auto& p : points)
        EXPECT_NEAR(k->clipLedTable().lookup(p[0]), p[1], 0.01f * p[1]) << p[0];
}

// The output never passes -2 dB full scale, leaves no DC, and keeps the low B.
TEST(KVL500Kernel, OutputIsCeiledWithoutDcAndKeepsTheLowB)
{
    const auto x = EffectTest::sine(lowB, 1.0f, int(fs), fs);
    const auto y = render<Kernel>(
        [](Kernel& k)
        {
            k.setGain(1.0f);
            k.setMaster(1.0f);
            k.setLimit(0.0f);
        },
        x);
    EXPECT_LE(EffectTest::peak(y), std::pow(10.0f, -2.0f / 20.0f));
    EXPECT_LT(dcOverLastLowBs(y), 0.01);
    EXPECT_GT(lowBAgainstItsOctaveDb<Kernel>([](Kernel& k) { k.setGain(0.3f); }), -3.0);
}

// The op-amp stages clip hard once the gain takes a DI past their rails: harmonics grow with the gain
// from there (the Master low, so that the output ceiling is not what clips).
TEST(KVL500Kernel, GainAddsHarmonics)
{
    EXPECT_TRUE(harmonicsRise<Kernel>(
        [](Kernel& k, float gain)
        {
            k.setGain(gain);
            k.setMaster(0.3f);
        },
        {0.92f, 0.96f, 1.0f}));
}

// Each control moves its band by an audible step the way it names; the sliders only with the equaliser in.
TEST(KVL500Kernel, ControlsMoveTheirBands)
{
    struct Case
    {
        const char* name;
        KernelSetup<Kernel> from, to;
        float hz;
        double lowDb, highDb;
    };
    const auto base = [](Kernel& k)
    {
        k.setGain(0.3f);
        k.setLimit(0.0f);
    };
    const auto with = [base](KernelSetup<Kernel> f) { return after<Kernel>(base, f); };
    const auto eqIn = [](float slider)
    {
        return [slider](Kernel& k)
        {
            k.setEqualiser(1.0f);
            k.setBand<2>(slider);
        };
    };
    const Case cases[] = {
        {"bass", with([](Kernel& k) { k.setBass(0.0f); }), with([](Kernel& k) { k.setBass(1.0f); }), 50.0f,
         3.0, 60.0},
        {"treble", with([](Kernel& k) { k.setTreble(0.0f); }), with([](Kernel& k) { k.setTreble(1.0f); }),
         5000.0f, 3.0, 60.0},
        {"mid", with([](Kernel& k) { k.setMid(0.0f); }), with([](Kernel& k) { k.setMid(1.0f); }), 600.0f, 3.0,
         60.0},
        {"band 150", with(eqIn(0.0f)), with(eqIn(1.0f)), 150.0f, 12.0, 30.0},
        {"band bypassed", with([](Kernel& k) { k.setBand<2>(0.0f); }),
         with([](Kernel& k) { k.setBand<2>(1.0f); }), 150.0f, -0.01, 0.01},
        {"pad", base, with([](Kernel& k) { k.setPad(1.0f); }), 220.0f, -15.5, -14.5},
    };
    for (const Case& c : cases)
    {
        const double db = changeDb(c.from, c.to, c.hz, c.name[0] == 'p' ? 0.02f : diPeak);
        EXPECT_GT(db, c.lowDb) << c.name;
        EXPECT_LT(db, c.highDb) << c.name;
    }
}

// With the Master up, a loud note runs into the output ceiling; the limiter holds it below the ceiling,
// lower and clean (harmonics under 1 %).
TEST(KVL500Kernel, LimiterHoldsLoudNotesBelowTheCeiling)
{
    const auto loud = [](float limit)
    {
        return [limit](Kernel& k)
        {
            k.setGain(0.7f);
            k.setMaster(1.0f);
            k.setLimit(limit);
        };
    };
    EXPECT_LT(changeDb(loud(0.0f), loud(1.0f), 110.0f), -3.0);
    const auto x = EffectTest::sine(110.0f, diPeak, int(fs / 2), fs);
    EXPECT_LT(EffectTest::harmonicRatio(render<Kernel>(loud(1.0f), x), 110.0f, fs, x.size() / 2), 0.01);
}
