#include "dsp/amps/bass-acoustic/kvl/KVLCLKernel.h"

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
using Kernel = KVLCLKernel;
using namespace BassKernelTest;

double levelChangeDb(const KernelSetup<Kernel>& from, const KernelSetup<Kernel>& to, float hz)
{
    return changeDb<Kernel>(from, to, hz, diPeak);
}

struct CurvePoint
{
    int curve;
    float x, y, tolerance; // tolerance: half a unit of the value's last known digit
};
} // namespace

// The known points of the three stage curves and of the power curve (as played), their end slopes
// beyond the range, and the cathode follower's gain of 0.98 for every ordinary level.
TEST(KVLCLKernel, CurvesPassTheirKnownPoints)
{
    const CurvePoint points[] = {
        {0, -4.3935f, 123.0f, 0.05f},
        {0, -2.5f, 123.0f, 0.05f},
        {0, -2, 117.3f, 0.05f},
        {0, -1, 62.35f, 0.005f},
        {0, -0.5f, 31.65f, 0.005f},
        {0, 0, 0, 0.005f},
        {0, 0.5f, -32.29f, 0.005f},
        {0, 1, -65.03f, 0.005f},
        {0, 2, -132.4f, 0.05f},
        {0, 3.5f, -185.2f, 0.05f},
        {0, 6.7065f, -185.13f, 0.05f},
        {0, -10, 123.0f, 0.05f},
        {1, -6.0755f, 118.6f, 0.05f},
        {1, -4, 82.25f, 0.005f},
        {1, -2, 41.87f, 0.005f},
        {1, 0, 0, 0.005f},
        {1, 2, -42.69f, 0.005f},
        {1, 4, -86.26f, 0.005f},
        {1, 6, -131.3f, 0.05f},
        {1, 8.4245f, -184.2f, 0.05f},
        {1, 9.4245f, -183.32f, 0.05f},
        {2, -126.754f, -124.0f, 0.05f},
        {2, -125.754f, -123.24f, 0.005f},
        {2, -127.754f, -124.5f, 0.05f},
        {2, 10, 9.8f, 0.005f},
        {2, -1, -0.98f, 0.005f},
        {3, -30, -127.6f, 0.05f},
        {3, -20, -82.10f, 0.005f},
        {3, -10, -37.85f, 0.005f},
        {3, -5, -19.47f, 0.005f},
        {3, -1, -5.71f, 0.005f},
        {3, 0, -1.592007f, 1e-6f},
        {3, 1, 2.58f, 0.005f},
        {3, 5, 17.32f, 0.005f},
        {3, 10, 35.11f, 0.005f},
        {3, 20, 79.07f, 0.005f},
        {3, 30, 127.59f, 0.005f},
        {3, 40, 127.59f, 0.005f},
    };
    const auto k = make<Kernel>([](Kernel&) {});
    for (const CurvePoint& p : points)
        EXPECT_NEAR(k->stageTable(p.curve).lookup(p.x) + k->restValue(p.curve), p.y, p.tolerance)
            << "curve " << p.curve << " at " << p.x;
}

// The curves' rest values are taken off, and the coupling and output high-passes leave no DC: silence is
// silent (below -90 dBFS) from the first sample, with and without oversampling, and a low B at full gain
// (the curves' asymmetry makes DC) keeps none.
TEST(KVLCLKernel, SilenceStaysSilentAndNoDcReachesTheOutput)
{
    for (bool oversampled : {false, true})
    {
        const auto quiet = render<Kernel>([oversampled](Kernel& k) { k.setOversampling(oversampled); },
                                          std::vector<float>(size_t(fs / 4), 0.0f));
        EXPECT_LT(EffectTest::peak(quiet), 3.2e-5f) << oversampled;

        const auto x = EffectTest::sine(lowB, 1.0f, int(fs), fs);
        const auto y = render<Kernel>(
            [oversampled](Kernel& k)
            {
                k.setGain(1.0f);
                k.setMaster(1.0f);
                k.setOversampling(oversampled);
            },
            x);
        EXPECT_LT(dcOverLastLowBs(y), 0.01) << oversampled;
    }
}

// The low B keeps its fundamental: with the bass full it stands no more than 6 dB below its octave.
TEST(KVLCLKernel, LowBKeepsItsFundamental)
{
    EXPECT_GT(lowBAgainstItsOctaveDb<Kernel>([](Kernel& k) { k.setBass(1.0f); }), -6.0);
}

// Gain adds harmonics that grow with it.
TEST(KVLCLKernel, GainAddsHarmonics)
{
    EXPECT_TRUE(harmonicsRise<Kernel>([](Kernel& k, float gain) { k.setGain(gain); }, {0.3f, 0.6f, 1.0f}));
}

// Each control moves the band it names by an audible step (3 dB) the way it names.
TEST(KVLCLKernel, ControlsMoveTheirBands)
{
    struct Case
    {
        const char* name;
        KernelSetup<Kernel> from, to;
        float hz;
        double atLeastDb; // negative: a cut of at least that much
    };
    const auto clean = [](Kernel& k) { k.setGain(0.3f); };
    const auto with = [clean](KernelSetup<Kernel> f) { return after<Kernel>(clean, f); };
    const Case cases[] = {
        {"bass", with([](Kernel& k) { k.setBass(0.0f); }), with([](Kernel& k) { k.setBass(1.0f); }), 60.0f,
         3.0},
        {"treble", with([](Kernel& k) { k.setTreble(0.0f); }), with([](Kernel& k) { k.setTreble(1.0f); }),
         4000.0f, 3.0},
        {"mid", with([](Kernel& k) { k.setMid(0.0f); }), with([](Kernel& k) { k.setMid(1.0f); }), 800.0f,
         3.0},
        {"ultra hi", clean, with([](Kernel& k) { k.setUltraHigh(1.0f); }), 8000.0f, 3.0},
        {"ultra lo scoop", clean, with([](Kernel& k) { k.setUltraLow(1.0f); }), 500.0f, -3.0},
        {"master", with([](Kernel& k) { k.setMaster(0.2f); }), with([](Kernel& k) { k.setMaster(0.8f); }),
         220.0f, 3.0},
    };
    for (const Case& c : cases)
    {
        const double db = levelChangeDb(c.from, c.to, c.hz);
        if (c.atLeastDb > 0)
            EXPECT_GT(db, c.atLeastDb) << c.name;
        else
            EXPECT_LT(db, c.atLeastDb) << c.name;
    }
}

// Ultra Lo switched on lifts the low B against the scoop it cuts.
TEST(KVLCLKernel, UltraLowLiftsTheLowBAgainstItsScoop)
{
    const auto on = [](Kernel& k) { k.setUltraLow(1.0f); };
    EXPECT_GT(levelChangeDb([](Kernel&) {}, on, lowB) - levelChangeDb([](Kernel&) {}, on, 500.0f), 6.0);
}

// A bass below the knob's floor is held at 0.001 (the tone stack's pot then stands where 0.001 puts it).
TEST(KVLCLKernel, BassIsHeldAtItsFloor)
{
    const auto k = make<Kernel>([](Kernel& kernel) { kernel.setBass(-1.0f); });
    EXPECT_FLOAT_EQ(k->toneStackBlock().bassPosition(), BassTrebleToneStack::potFraction(0.001f));
}
