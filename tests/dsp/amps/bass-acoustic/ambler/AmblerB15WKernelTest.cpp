#include "dsp/amps/bass-acoustic/ambler/AmblerB15WKernel.h"

#include "tests/dsp/amps/bass-acoustic/BassKernelBench.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = AmblerB15WKernel;
using namespace BassKernelTest;

// The model's defaults.
void defaults(Kernel& k)
{
    k.setGain(0.65f);
    k.setBass(0.71f);
    k.setMid(0.42f);
    k.setTreble(0.3f);
    k.setFrequency(1.0f);
    k.setMaster(1.0f);
}

using B = Bench<Kernel, defaults>;
using KernelSetup = B::Setup;

float tableOutput(const Kernel& k, bool sixty, int output, float drive)
{
    float o[3];
    const auto& t = sixty ? *Kernel::powerNumbers.secondTable : Kernel::powerNumbers.table;
    k.powerStage().table(sixty).lookup(drive, t.axis1[1], t.axis2[1], o);
    return o[output];
}
} // namespace

// The printed points of both triode curves (0.1 %, their printed figures) and of the closed-form second
// stage: its value at the grid's rest, 0 at no input, its joins, and flat beyond its clamps.
TEST(AmblerB15WKernel, StageCurvesPassTheirPoints)
{
    struct Point
    {
        int table;
        float x, y;
    };
    const Point points[] = {{0, -4.499f, 122.5f}, {0, -1.4f, 122.5f},   {0, -1, 94.65f},   {0, -0.5f, 48.9f},
                            {0, 0, 0},            {0, 0.5f, -50.53f},   {0, 1, -103.2f},   {0, 1.91f, -194.0f},
                            {0, 6.501f, -194.0f}, {1, -239.76f, -142.5f}, {1, -100, -98.6f}, {1, 0, 0},
                            {1, 300, 295.8f},     {1, 363, 357.6f},     {1, 480.24f, 357.6f}};
    const auto k = B::make([](Kernel&) {});
    for (const Point& p : points)
        EXPECT_NEAR(k->stageTable(p.table).lookup(p.x), p.y, 1e-3f * std::fabs(p.y) + 1e-3f)
            << "stage " << (p.table == 0 ? 1 : 3) << " at " << p.x;

    EXPECT_NEAR(Kernel::triodeStage2(-1.82569f), 38.19075f, 1e-4f);
    EXPECT_NEAR(Kernel::triodeStage2(0.0f), 0.0f, 1e-4f);
    const float join = 6.5f - 1.82569f;
    EXPECT_NEAR(Kernel::triodeStage2(join - 1e-4f), Kernel::triodeStage2(join + 1e-4f), 0.02f);
    EXPECT_NEAR((Kernel::triodeStage2(0.01f) - Kernel::triodeStage2(-0.01f)) / 0.02f, -21.0f, 0.5f);
    EXPECT_EQ(Kernel::triodeStage2(-10.0f), Kernel::triodeStage2(-20.0f));
    EXPECT_EQ(Kernel::triodeStage2(12.0f), Kernel::triodeStage2(30.0f));
}

// The solved tables on their middle curves: every printed output value (output 0 to 1 %, the currents to
// 10 % of their ends' size), and the stand-in curves equal to them.
TEST(AmblerB15WKernel, PowerTablesPassTheirMiddleCurves)
{
    struct Point
    {
        bool sixty;
        int output;
        float drive, value, tolerance;
    };
    const Point points[] = {
        {true, 0, -4, -36.01f, 0.36f},  {true, 0, -2, -34.53f, 0.35f}, {true, 0, -1, -15.75f, 0.16f},
        {true, 0, 0, 0, 0.01f},         {true, 0, 1, 16.03f, 0.16f},   {true, 0, 2, 35.13f, 0.35f},
        {true, 0, 4, 36.56f, 0.37f},    {true, 1, -4, -0.404f, 0.04f}, {true, 1, 0, -0.053f, 0.005f},
        {true, 1, 4, -0.404f, 0.04f},   {true, 2, -4, -0.050f, 0.005f}, {true, 2, 0, -0.0044f, 0.0005f},
        {true, 2, 4, -0.050f, 0.005f},  {false, 0, -4, -38.6f, 0.39f}, {false, 0, -1, -30.26f, 0.3f},
        {false, 0, 0, 0, 0.01f},        {false, 0, 1, 30.65f, 0.31f},  {false, 0, 4, 38.8f, 0.39f},
    };
    const auto k = B::make([](Kernel&) {});
    for (const Point& p : points)
        EXPECT_NEAR(tableOutput(*k, p.sixty, p.output, p.drive), p.value, p.tolerance)
            << (p.sixty ? "60 W" : "100 W") << " output " << p.output << " at " << p.drive;
    for (const bool sixty : {false, true})
        for (const float drive : {-3.3f, -0.7f, 0.2f, 2.9f})
            EXPECT_NEAR(k->fallbackCurve(sixty).lookup(drive), tableOutput(*k, sixty, 0, drive), 1e-3f);
}

// "Amp Power" picks the table and the stand-in: at a drive that the 100 W setting still passes, the
// 60 W one is flat against its limit.
TEST(AmblerB15WKernel, AmpPowerSelectsItsTable)
{
    for (const bool full : {true, false})
    {
        const auto hot = [full](float sixty)
        {
            return [full, sixty](Kernel& k)
            {
                k.setAmpPower(sixty);
                k.setFullCircuitModel(full);
                k.setGain(1.0f);
            };
        };
        const auto x = EffectTest::sine(110, 1.0f, int(fs / 2), fs);
        const double hundred = EffectTest::rms(B::render(hot(0.0f), x), x.size() / 2);
        const double sixty = EffectTest::rms(B::render(hot(1.0f), x), x.size() / 2);
        EXPECT_LT(sixty, 0.95 * hundred) << (full ? "full" : "stand-in");
    }
}

// A Gain change glides by a 50 Hz one-pole instead of jumping; reset and a new rate jump to it.
TEST(AmblerB15WKernel, GainGlidesAndResetJumps)
{
    const auto k = B::make([](Kernel& kernel) { kernel.setGain(0.2f); });
    k->setGain(0.8f);
    EffectTest::run(*k, std::vector<float>(480, 0.0f), block);
    const double c = std::exp(-2.0 * std::numbers::pi * 50.0 / fs);
    EXPECT_NEAR(k->gainValue(), 0.8 - 0.6 * std::pow(c, 480), 1e-4);
    k->setGain(0.1f);
    k->reset();
    EXPECT_EQ(k->gainValue(), 0.1f);
    k->setGain(0.5f);
    k->setSampleRate(44100.0f);
    EXPECT_EQ(k->gainValue(), 0.5f);
}

// The stand-in path leaves the supply circuit where it was, for a later switch back.
TEST(AmblerB15WKernel, StandInKeepsTheCircuitState)
{
    const auto k = B::make([](Kernel& kernel) { kernel.setGain(1.0f); });
    const auto quiet = B::make([](Kernel& kernel) { kernel.setGain(1.0f); });
    const auto x = EffectTest::sine(110, 1.0f, 4800, fs);
    EffectTest::run(*k, x, block);
    EffectTest::run(*quiet, std::vector<float>(x.size(), 0.0f), block);
    const float held = k->powerStage().stage().state(0);
    EXPECT_LT(held, quiet->powerStage().stage().state(0) - 1.0f); // the supply sags under the drive
    k->setFullCircuitModel(false);
    EffectTest::run(*k, x, block);
    EXPECT_EQ(k->powerStage().stage().state(0), held);
}

// The low B: no DC at the output, its fundamental kept against the octave above.
TEST(AmblerB15WKernel, KeepsTheLowBWithoutDc)
{
    const auto y = B::render([](Kernel&) {}, EffectTest::sine(lowB, diPeak, int(fs), fs));
    EXPECT_LT(lowBDcShare(y), 0.01);
    const auto flat = [](Kernel& k)
    {
        k.setBass(0.5f);
        k.setTreble(0.5f);
        k.setMid(0.5f);
        k.setGain(0.3f);
    };
    EXPECT_GT(EffectTest::decibels(B::levelAt(flat, lowB, 0.05f) / B::levelAt(flat, 2.0f * lowB, 0.05f)), -3.0);
}

// Drive: harmonics grow with the Gain knob. The tone controls and the switches move their bands.
TEST(AmblerB15WKernel, GainAndToneControlsDoTheirJobs)
{
    // A soft note, so that the first triode (before the knob) stays clean.
    const auto ratios = B::harmonicsOverGain(&Kernel::setGain, {0.1f, 0.5f, 1.0f}, 0.05f);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];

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
        {"ultra lo", [](Kernel&) {}, [](Kernel& k) { k.setUltraLo(1.0f); }, 40},
    };
    for (const Case& c : cases)
        EXPECT_GT(B::changeDb(c.from, c.to, c.hz, 0.02f), 3.0) << c.name;
}

