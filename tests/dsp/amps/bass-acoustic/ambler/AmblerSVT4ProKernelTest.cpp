#include "dsp/amps/bass-acoustic/ambler/AmblerSVT4ProKernel.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelBench.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = AmblerSVT4ProKernel;
using namespace BassKernelTest;

// The model's defaults: the limiter's plain path, the equaliser out.
void defaults(Kernel& k)
{
    k.setGain(0.57f);
    k.setCompAmount(0.09f);
    k.setMaster(0.88f);
    k.setLimit(0.0f);
    k.setEqBypass(0.0f);
    k.setFrequency(0.5f);
}

using B = Bench<Kernel, defaults>;
using KernelSetup = B::Setup;

double sectionDb(const QN::ZRB::TK::BiquadSection& s, double hz)
{
    return EffectTest::decibels(EffectTest::responseAt(s, hz, fs));
}
} // namespace

// Every printed point of the three triode curves (to their printed figures, 0.1 %) and of the clip LED's
// current (two figures, 1 %).
TEST(AmblerSVT4ProKernel, StoredCurvesPassTheirPoints)
{
    struct Point
    {
        int table;
        float x, y;
    };
    const Point points[] = {
        {0, -3.8f, 100.8f},      {0, -3, 84.76f},      {0, -2, 58.25f},     {0, -1, 29.69f},   {0, 0, 0},
        {0, 1, -30.42f},         {0, 2, -61.52f},      {0, 3, -92.63f},     {0, 4, -118.3f},   {0, 5.7f, -153.9f},
        {1, -28.0872f, 132.9f},  {1, -20, 95.83f},     {1, -10, 48.28f},    {1, 0, 0},         {1, 10, -48.58f},
        {1, 20, -97.83f},        {1, 21.7128f, -106.0f}, {2, -8.46f, 99.27f}, {2, -4, 48.96f},  {2, -1, 12.35f},
        {2, 0, 0},               {2, 1, -12.4f},       {2, 4, -49.83f},     {2, 8, -100.9f},   {2, 11.54f, -144.8f},
    };
    const auto k = B::make([](Kernel&) {});
    for (const Point& p : points)
        EXPECT_NEAR(k->stageTable(p.table).lookup(p.x), p.y, 1e-3f * std::fabs(p.y) + 1e-3f)
            << "stage " << p.table + 1 << " at " << p.x;
    const float led[][2] = {{0, 7.7e-11f},  {3, 7.7e-11f},  {9, 1.0e-9f},   {12, 7.3e-8f}, {15, 3.6e-6f},
                            {18, 1.3e-4f},  {20, 1.30e-3f}, {22, 8.66e-3f}, {24, 0.0224f}, {30, 0.02254f}};
    for (const auto& p : led)
        EXPECT_NEAR(k->clipLedTable().lookup(p[0]), p[1], 0.01f * p[1]) << p[0];
}

// The input filter: unit gain at DC (the pad takes 15 dB off), +3 dB shelf above 2.7 kHz, a 16 kHz
// low-pass; the bright filter lifts above 600 Hz by 5 dB instead of 0.3 dB, with its low-pass lower.
TEST(AmblerSVT4ProKernel, InputAndBrightFiltersShapeTheTop)
{
    const auto plain = B::make([](Kernel&) {});
    EXPECT_NEAR(sectionDb(plain->inputSection(), 5), 0.0, 0.01);
    // At 16 kHz the low-pass's -3 dB meets the shelf's +3 dB.
    EXPECT_NEAR(sectionDb(plain->inputSection(), 16000), 0.0, 0.5);
    EXPECT_NEAR(sectionDb(plain->brightSection(), 5), 0.0, 0.01);
    // Off, its 0.3 dB shelf and the 12.5 kHz low-pass leave the band up to 4 kHz flat.
    EXPECT_NEAR(sectionDb(plain->brightSection(), 4000), 0.0, 0.3);

    const auto padded = B::make([](Kernel& k) { k.setPad(1.0f); });
    EXPECT_NEAR(sectionDb(padded->inputSection(), 5), -15.0, 0.01);
    const auto bright = B::make([](Kernel& k) { k.setBright(1.0f); });
    EXPECT_NEAR(sectionDb(bright->brightSection(), 5), 0.0, 0.01);
    EXPECT_NEAR(sectionDb(bright->brightSection(), 4000), 5.0 - 1.0, 0.6); // the 8.5 kHz low-pass takes ~1 dB
    const auto fall = [](const Kernel& k) { return sectionDb(k.brightSection(), 16000) - sectionDb(k.brightSection(), 4000); };
    EXPECT_LT(fall(*bright), fall(*plain) - 1.0);
}

// A full-scale square at the low B with every gain at its top never leaves the power half above -2 dB
// full scale; at the defaults the low B leaves no DC, and played clean it keeps its fundamental.
TEST(AmblerSVT4ProKernel, OutputIsCeiledWithoutDcAndKeepsTheLowB)
{
    const auto hot = [](Kernel& k)
    {
        k.setGain(1.0f);
        k.setMaster(1.0f);
        k.setEqBypass(1.0f);
        k.setEqGain(12.0f);
        k.setUltraLo(1.0f);
    };
    const auto y = B::render(hot, EffectTest::square(lowB, 1.0f, int(fs), fs));
    EXPECT_LE(EffectTest::peak(y), Kernel::outputCeiling);
    const auto s = B::render([](Kernel&) {}, EffectTest::sine(lowB, diPeak, int(fs), fs));
    EXPECT_LT(lowBDcShare(s), 0.01);

    const auto clean = [](Kernel& k)
    {
        k.setGain(0.2f);
        k.setMaster(0.3f);
    };
    EXPECT_GT(EffectTest::decibels(B::levelAt(clean, lowB, 0.05f) / B::levelAt(clean, 4.0f * lowB, 0.05f)), -3.0);
}

// The lights, read through runtimeValue (1 the limit light, 0 the clip light): the plain path keeps the
// limit light off however hot; the optical cell lights it. The clip light comes on as the stages are
// driven hard, stays off for a clean DI, and goes out in the silence after the note.
TEST(AmblerSVT4ProKernel, LightsFollowTheLimiterAndTheStages)
{
    const auto x = EffectTest::sine(110, 1.0f, 9600, fs);
    const auto plain = B::make([](Kernel& k) { k.setGain(1.0f); });
    EffectTest::run(*plain, x, block);
    EXPECT_EQ(plain->runtimeValue(1), 0.0f);
    EXPECT_EQ(plain->runtimeValue(0), 1.0f);
    EffectTest::run(*plain, std::vector<float>(size_t(fs), 0.0f), block);
    EXPECT_EQ(plain->runtimeValue(0), 0.0f);

    const auto optical = B::make(
        [](Kernel& k)
        {
            k.setGain(1.0f);
            k.setMaster(1.0f);
            k.setLimit(1.0f);
        });
    EffectTest::run(*optical, x, block);
    EXPECT_EQ(optical->runtimeValue(1), 1.0f);
    EffectTest::run(*optical, std::vector<float>(size_t(2 * fs), 0.0f), block);
    EXPECT_EQ(optical->runtimeValue(1), 0.0f);

    const auto clean = B::make([](Kernel& k) { k.setGain(0.2f); });
    EffectTest::run(*clean, EffectTest::sine(110, 0.05f, 9600, fs), block);
    EXPECT_EQ(clean->runtimeValue(0), 0.0f);
}

// With "EQ Bypass" off the sliders are not heard; switched back in, the equaliser resumes from the
// states it kept.
TEST(AmblerSVT4ProKernel, EqualiserPlaysOnlyWhenSwitchedIn)
{
    const auto boost = [](Kernel& k) { k.setBand<3>(1.0f); };
    EXPECT_NEAR(B::changeDb([](Kernel&) {}, boost, 200), 0.0, 1e-6);
    const auto in = [](Kernel& k) { k.setEqBypass(1.0f); };
    EXPECT_GT(B::changeDb(in, [&](Kernel& k) { in(k), boost(k); }, 200, 0.02f), 3.0);
}

// The tone controls move the bands they name, and the mid selector moves the mid's centre.
TEST(AmblerSVT4ProKernel, ToneControlsMoveTheirBands)
{
    struct Case
    {
        const char* name;
        KernelSetup from, to;
        float hz;
    };
    const Case cases[] = {
        {"bass", [](Kernel& k) { k.setBass(0.0f); }, [](Kernel& k) { k.setBass(1.0f); }, 60},
        {"treble", [](Kernel& k) { k.setTreble(0.0f); }, [](Kernel& k) { k.setTreble(1.0f); }, 5000},
        {"mid", [](Kernel& k) { k.setMid(0.0f); }, [](Kernel& k) { k.setMid(1.0f); }, 500},
        {"ultra hi", [](Kernel&) {}, [](Kernel& k) { k.setUltraHi(1.0f); }, 8000},
    };
    for (const Case& c : cases)
        EXPECT_GT(B::changeDb(c.from, c.to, c.hz, 0.02f), 3.0) << c.name;
    const auto lowCentre = [](Kernel& k) { k.setMid(1.0f), k.setFrequency(0.0f); };
    const auto highCentre = [](Kernel& k) { k.setMid(1.0f), k.setFrequency(1.0f); };
    EXPECT_GT(B::changeDb(highCentre, lowCentre, 150, 0.02f), 1.0);
}

// Drive: the harmonics grow with the Gain knob (the Master low, so that the ceiling is not what clips).
TEST(AmblerSVT4ProKernel, GainAddsHarmonics)
{
    const auto r = [](float gain, const std::vector<float>& x)
    {
        return B::render(
            [gain](Kernel& k)
            {
                k.setGain(gain);
                k.setMaster(0.1f);
            },
            x);
    };
    const auto ratios = EffectTest::harmonicRatios(r, {0.2f, 0.6f, 1.0f}, 110, diPeak, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}

// Mute writes silence and leaves the lights; switching oversampling on when it is on clears nothing.
TEST(AmblerSVT4ProKernel, MuteAndRepeatedOversamplingLeaveTheState)
{
    const auto x = EffectTest::sine(110, 1.0f, 4800, fs);
    const auto k = B::make([](Kernel& kernel) { kernel.setGain(1.0f); });
    EffectTest::run(*k, x, block);
    ASSERT_EQ(k->runtimeValue(0), 1.0f);
    k->setMute(1.0f);
    EXPECT_EQ(EffectTest::peak(EffectTest::run(*k, x, block)), 0.0f);
    EXPECT_EQ(k->runtimeValue(0), 1.0f);

    const auto once = B::make([](Kernel& kernel) { kernel.setOversampling(true); });
    const auto twice = B::make([](Kernel& kernel) { kernel.setOversampling(true); });
    EffectTest::run(*once, x, block);
    EffectTest::run(*twice, x, block);
    twice->setOversampling(true);
    EXPECT_EQ(EffectTest::run(*once, x, block), EffectTest::run(*twice, x, block));
}

