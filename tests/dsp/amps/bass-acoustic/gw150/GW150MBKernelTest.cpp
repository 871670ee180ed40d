#include "dsp/amps/bass-acoustic/gw150/GW150MBKernel.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = GW150MBKernel;
using namespace BassKernelTest;

// A quiet tone by default (the stages linear, the limiter idle).
double levelAt(const KernelSetup<Kernel>& setup, float hz, float amplitude = 0.01f)
{
    return BassKernelTest::levelAt<Kernel>(setup, hz, amplitude);
}

double changeDb(const KernelSetup<Kernel>& from, const KernelSetup<Kernel>& to, float hz)
{
    return BassKernelTest::changeDb<Kernel>(from, to, hz, 0.01f);
}

KernelSetup<Kernel> knob(void (Kernel::*set)(float), float x)
{
    return [set, x](Kernel& k) { (k.*set)(x); };
}

struct CurvePoint
{
    int curve;
    float x, y, tolerance; // half a unit of the value's last printed digit
};
} // namespace

// The stage curves' known points and the limiter's channel resistance, with their ends.
TEST(GW150MBKernel, CurvesPassTheirKnownPoints)
{
    const CurvePoint points[] = {
        {0, -4, 10.66f, 0.005f},
        {0, -3.5f, 10.66f, 0.005f},
        {0, -2, 7.022f, 5e-4f},
        {0, -1, 3.524f, 5e-4f},
        {0, 0, 0, 5e-4f},
        {0, 1, -3.531f, 5e-4f},
        {0, 2, -7.056f, 5e-4f},
        {0, 3, -10.57f, 0.005f},
        {0, 5.02f, -12.94f, 0.005f},
        {0, 6, -12.15f, 0.005f},
        {0, 7, -12.14f, 0.005f},
        {0, -9, 10.66f, 0.005f},
        {1, -8, -14, 0.5f},
        {1, -4, -8, 0.5f},
        {1, -1, -2, 0.5f},
        {1, 0, 0, 0.5f},
        {1, 1, 2, 0.5f},
        {1, 4, 8, 0.5f},
        {1, 6, 12, 0.5f},
        {1, 7.5f, 14, 0.5f},
        {1, 20, 14, 0.5f},
    };
    const auto k = make<Kernel>([](Kernel&) {});
    for (const CurvePoint& p : points)
        EXPECT_NEAR(k->stageTable(p.curve).lookup(p.x), p.y, p.tolerance)
            << "stage " << p.curve << " at " << p.x;

    QN::ZRB::TK::TransferCurveTable fet;
    loadStoredCurve(fet, FetLimiter::channelResistance);
    const float ohms[][2] = {{1.7f, 1.7e6f}, {1.75f, 1.337e6f}, {1.8f, 1.006e6f}, {2, 2.3e5f},
                             {2.5f, 6.8e4f}, {3, 3.8e4f},       {4, 2.0e4f},      {5, 1.35e4f},
                             {6, 9900},      {7, 8100},         {7.4f, 8000}};
    for (const auto& p : ohms)
        EXPECT_NEAR(fet.lookup(p[0]), p[1], 0.005f * p[1]) << p[0];
    EXPECT_NEAR(fet.lookup(8.4f), 8000.0f - 39.0625f, 0.5f);
}

// Each control does what its orientation says, within 1.5 dB: HiBoost +6 dB flat to +20 dB at 2 kHz,
// Contour's 500 Hz scoop, MiddleHi -5 to +14 dB at 2 kHz, MiddleLow -13.6 to +6.2 dB at 500 Hz, Treble -13.7
// dB at 1 kHz at 0, Bass -12 to +11 dB at 20 Hz. Each is measured against the control at its middle, so the
// other filters cancel.
TEST(GW150MBKernel, ControlsMeetTheirRanges)
{
    struct Case
    {
        const char* name;
        void (Kernel::*set)(float);
        float from, to, hz;
        double db;
    };
    const Case cases[] = {
        {"hiboost 0 to 1 at 2 kHz", &Kernel::setHiBoost, 0, 1, 2000, 14.0},
        {"contour 0 to 1 at 500 Hz", &Kernel::setContour, 0, 1, 500, -10.0},
        {"middle hi 0 to 1", &Kernel::setMiddleHi, 0, 1, 2000, 19.0},
        {"middle low 0 to 1", &Kernel::setMiddleLow, 0, 1, 500, 19.8},
        {"treble 1 to 0 at 1 kHz", &Kernel::setTreble, 1, 0, 1000, -13.7},
        {"bass 0 to 1 at 20 Hz", &Kernel::setBass, 0, 1, 20, 23.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(changeDb(knob(c.set, c.from), knob(c.set, c.to), c.hz), c.db, 1.5) << c.name;
}

// Contour at 0: the branch and the two paths sum nearly flat above 50 Hz (the network's own response dips
// 0.87 dB at 60 Hz, so within 0.9 dB); at 1 the scoop of 10 dB at 500 Hz with 9 dB more at 50 Hz.
TEST(GW150MBKernel, ContourIsFlatAtZeroAndScoopsAtOne)
{
    const auto gainAt = [](float contour, float hz)
    {
        ContourNetwork network;
        network.design(contour, fs);
        auto x = EffectTest::sine(hz, 1.0f, int(fs / 2), fs);
        std::vector<float> branch(x.size());
        const auto y = x;
        network.process(x.data(), branch.data(), int(x.size()));
        return EffectTest::decibels(EffectTest::amplitudeAt(x, hz, fs, x.size() / 2) /
                                    EffectTest::amplitudeAt(y, hz, fs, y.size() / 2));
    };
    for (float hz : {60.0f, 100.0f, 250.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 12000.0f, 20000.0f})
        EXPECT_NEAR(gainAt(0.0f, hz), 0.0, 0.9) << hz;
    EXPECT_NEAR(gainAt(1.0f, 500.0f) - gainAt(0.0f, 500.0f), -10.0, 1.5);
    EXPECT_NEAR(gainAt(1.0f, 50.0f) - gainAt(0.0f, 50.0f), 9.0, 1.5);
}

// Volume: with the low cut off a flat gain of its taper. The low cut (a high-pass near 10.6 Hz and the
// middle-high network's cut) takes at least 18 dB off 20 Hz and leaves 200 Hz within 1 dB.
TEST(GW150MBKernel, VolumeAndLowCut)
{
    EXPECT_NEAR(changeDb(knob(&Kernel::setVolume, 1.0f), knob(&Kernel::setVolume, 0.5f), 200.0f),
                20.0 * 3.321928 * std::log10(0.5), 0.1);
    const auto cut = [](Kernel& k) { k.setLowCut(1.0f); };
    EXPECT_LT(changeDb([](Kernel&) {}, cut, 20.0f), -18.0);
    EXPECT_NEAR(changeDb([](Kernel&) {}, cut, 200.0f), 0.0, 1.0);
}

// The limiter: at rest the path passes at unity; Limiter at 10 never acts; a loud note is held down.
TEST(GW150MBKernel, LimiterHoldsLoudNotesDown)
{
    const auto with = [](float on, float amount)
    {
        return [on, amount](Kernel& k)
        {
            k.setLimiterOnOff(on);
            k.setLimiter(amount);
            k.setVolume(0.5f);
            k.setOutput(0.2f);
        };
    };
    EXPECT_NEAR(
        EffectTest::decibels(levelAt(with(1, 1), 110.0f, diPeak) / levelAt(with(0, 1), 110.0f, diPeak)), 0.0,
        0.01);
    EXPECT_LT(EffectTest::decibels(levelAt(with(1, 0), 110.0f, diPeak) / levelAt(with(0, 0), 110.0f, diPeak)),
              -3.0);
}

// Drive: with the Output up the volume drives the note into the power clip, harder as it rises; the power
// half holds full scale at -2 dB, with and without oversampling; no DC; the low B keeps its fundamental
// with the bass full.
TEST(GW150MBKernel, StagesDriveAndTheOutputIsCeiled)
{
    EXPECT_TRUE(harmonicsRise<Kernel>(
        [](Kernel& k, float v)
        {
            k.setVolume(v);
            k.setLimiterOnOff(0.0f);
        },
        {0.5f, 0.8f, 1.0f}));

    for (bool oversampled : {false, true})
    {
        const auto x = EffectTest::sine(lowB, 1.0f, int(fs), fs);
        const auto y = render<Kernel>([oversampled](Kernel& k) { k.setOversampling(oversampled); }, x);
        const float ceiling = std::pow(10.0f, -2.0f / 20.0f);
        EXPECT_LE(EffectTest::peak(y), oversampled ? 1.1f * ceiling : ceiling) << oversampled;
        EXPECT_LT(dcOverLastLowBs(y), 0.01) << oversampled;
    }
    EXPECT_GT(lowBAgainstItsOctaveDb<Kernel>(knob(&Kernel::setBass, 1.0f)), -6.0);
}
