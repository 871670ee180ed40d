// The three-mode noise reducer: its stored curves, its closing and opening in each mode, and when its
// shelf switches.
#include "dsp/effects/dynamics/VarroGateKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<VarroGateKernel> gateAt(float level, int mode)
{
    auto kernel = std::make_unique<VarroGateKernel>();
    bringUp(*kernel, fs);
    kernel->setLevel(level);
    kernel->setMode(float(mode));
    return kernel;
}

struct CurvePoint
{
    double inputDb, outputDb;
};

// The table entry nearest to a level in dB over [floor dB, 0 dB].
size_t entryAt(double dB, double floorDb)
{
    const double floor = std::pow(10.0, floorDb / 20.0);
    return size_t(std::lround((std::pow(10.0, dB / 20.0) - floor) / (1.0 - floor) * 332.0));
}

// A shelf's gain in dB at half the rate, where a bilinear high shelf reaches its full gain.
double shelfDb(const QN::ZRB::TK::BiquadSection& shelf)
{
    return decibels(responseAt(shelf, fs / 2, fs));
}
} // namespace

TEST(VarroGateKernel, TheTablesPassThroughTheCurvesPoints)
{
    const auto kernel = gateAt(0.0f, 0);
    // Entries lie up to 0.45 dB of level from a point; the steepest curves move 5 dB per dB there.
    for (const CurvePoint p :
         {CurvePoint{-25, -30}, CurvePoint{-14, -30}, CurvePoint{-9, -28}, CurvePoint{-6, -25},
          CurvePoint{-4, -18}, CurvePoint{-2, -9}, CurvePoint{-1, -3}, CurvePoint{0, 0}})
        EXPECT_NEAR(decibels(kernel->gainCurve.lookup(float(std::pow(10.0, p.inputDb / 20.0)))), p.outputDb,
                    0.3)
            << "broadband " << p.inputDb;
    for (const CurvePoint p :
         {CurvePoint{-25, 0}, CurvePoint{-20, 7}, CurvePoint{-14, 6}, CurvePoint{-9.5, 16},
          CurvePoint{-8, 21}, CurvePoint{-5, 20}, CurvePoint{-3, 13.5}, CurvePoint{-1, 2}, CurvePoint{0, 0}})
        EXPECT_NEAR(shelfDb(kernel->fullShelves[entryAt(p.inputDb, -25)]), p.outputDb, 0.5)
            << "full " << p.inputDb;
    for (const CurvePoint p :
         {CurvePoint{-11, -22}, CurvePoint{-8, -20}, CurvePoint{-6, -19}, CurvePoint{-4, -18},
          CurvePoint{-2, -15}, CurvePoint{-1, -7}, CurvePoint{0, 0}})
    {
        EXPECT_NEAR(shelfDb(kernel->midShelves[entryAt(p.inputDb, -11)]), p.outputDb, 0.5)
            << "mid " << p.inputDb;
        EXPECT_NEAR(shelfDb(kernel->hissShelves[entryAt(p.inputDb, -11)]), p.outputDb, 0.5)
            << "hiss " << p.inputDb;
    }
    // The shelves' corners: at 1500 Hz a Mid shelf is cut by about half its depth, a Hiss shelf by less.
    const double midAt1500 = decibels(responseAt(kernel->midShelves[0], 1500.0, fs));
    const double hissAt1500 = decibels(responseAt(kernel->hissShelves[0], 1500.0, fs));
    EXPECT_NEAR(midAt1500, -11.0, 1.0);
    EXPECT_GT(hissAt1500, midAt1500 + 3.0);
}

TEST(VarroGateKernel, EachModeClosesOnQuietAndOpensOnLoudSignals)
{
    struct Case
    {
        int mode;
        float hz;
        double closedDb, tolerance;
    };
    // Full cuts every band by 30 dB; Mid and Hiss cut the treble by up to 22 dB (less below the shelf's
    // top), leaving the bass.
    for (const Case c : {Case{0, 200, -30, 1}, Case{0, 8000, -30, 1}, Case{1, 8000, -21, 1.5},
                         Case{1, 200, -1, 1}, Case{2, 12000, -21, 1.5}, Case{2, 200, 0, 1}})
    {
        const auto quiet = gateAt(0.5f, c.mode), loud = gateAt(0.5f, c.mode);
        const auto q = run(*quiet, sine(c.hz, 1e-4f, 24000, fs)), l = run(*loud, sine(c.hz, 0.9f, 24000, fs));
        EXPECT_NEAR(decibels(amplitudeAt(q, c.hz, fs, 12000) / 1e-4), c.closedDb, c.tolerance)
            << c.mode << ", " << c.hz;
        EXPECT_NEAR(decibels(amplitudeAt(l, c.hz, fs, 12000) / 0.9), 0.0, 0.1) << c.mode << ", " << c.hz;
        EXPECT_EQ(quiet->runtimeValue(), 1.0f);
        EXPECT_EQ(loud->runtimeValue(), 0.0f);
    }
}

TEST(VarroGateKernel, ATonePastTheThresholdOpensWithoutChatter)
{
    // A tone past the knee: the gate position climbs with the 7 ms attack, then holds still.
    const auto kernel = gateAt(0.5f, 0);
    auto x = sine(440.0f, 0.02f, 48000, fs);
    std::vector<float> positions;
    for (size_t pos = 0; pos < x.size(); pos += 64)
    {
        run(*kernel, std::vector<float>(x.begin() + long(pos), x.begin() + long(pos + 64)), 64);
        positions.push_back(1.0f - kernel->runtimeValue());
    }
    for (size_t k = 1; k < 8; ++k)
        EXPECT_GE(positions[k] + 1e-3f, positions[k - 1]) << k;
    const auto [least, most] =
        std::minmax_element(positions.begin() + long(positions.size() / 2), positions.end());
    EXPECT_LT(*most - *least, 0.01f);
    EXPECT_GT(*least, 0.0f);
}

TEST(VarroGateKernel, TheShelfSwitchesOnEveryFourthSampleAndKeepsItsStateOverAModeChange)
{
    const auto kernel = gateAt(1.0f, 1);
    run(*kernel, sine(5000.0f, 0.001f, 4800, fs)); // closed: the deepest Mid shelf
    const QN::ZRB::TK::BiquadSection before = kernel->shelf;
    kernel->setMode(2.0f);
    kernel->setMode(7.0f); // ignored
    EXPECT_EQ(kernel->mode, 2);
    // 4800 samples left the switch phase at 0: the next sample switches, the three after it do not.
    const std::vector<float> silence(3, 0.0f);
    EXPECT_EQ(kernel->switchPhase, 0);
    float y = 0.0f;
    kernel->process(silence.data(), &y, 1);
    const QN::ZRB::TK::BiquadSection switched = kernel->shelf;
    EXPECT_NE(switched.b[0], before.b[0]);
    run(*kernel, silence, 3);
    EXPECT_EQ(kernel->shelf.b[0], switched.b[0]);
}
