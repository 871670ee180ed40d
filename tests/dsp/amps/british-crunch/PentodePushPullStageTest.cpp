#include "dsp/amps/british-crunch/PentodePushPullStage.h"

#include "dsp/amps/british-crunch/sj50/SJ50Circuits.h"
#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using QN::ZRB::FX::VN3::PentodePushPullStage;
using QN::ZRB::FX::VN3::sj50PowerNumbers;
using QN::ZRB::FX::VN3::writeSJ50PowerStage;

namespace
{
constexpr double rate = 96000.0;

// The two-channel head's output section, at mid Presence and Resonance unless their resistances are
// given, settled at rest.
struct Stage
{
    PentodePushPullStage stage;
    explicit Stage(double presenceOhms = 5001.0, double resonanceOhms = 1e6 * std::pow(0.5, 4.22) + 1.0,
                   const QN::ZRB::FX::VN3::PentodePushPullNumbers& numbers = sj50PowerNumbers)
        : stage(numbers)
    {
        stage.allocate();
        writeSJ50PowerStage(stage.circuit(), presenceOhms, resonanceOhms);
        stage.findRest();
        stage.discretize(rate);
        stage.loadRest();
    }
    std::vector<float> run(std::vector<float> x, int block = 64)
    {
        for (size_t at = 0; at < x.size(); at += size_t(block))
            stage.process(x.data() + at, int(std::min(x.size() - at, size_t(block))));
        return x;
    }
};
} // namespace

// One valve's law after Koren with the head's constants, times the two valves of a side: no current
// while the plate is below the cathode or the screen at 1 mV or less; elsewhere the law and its slopes.
TEST(PentodePushPullStage, EachSideFollowsThePentodeLawAndIsOffWithoutPlateOrScreen)
{
    Stage s;
    for (const auto& [grid, plate, screen] : {std::array<double, 3>{-10.0, -0.5, 400.0}, {-10.0, 300.0, 0.001},
                                             {-10.0, 300.0, -5.0}})
        EXPECT_EQ(s.stage.side(grid, plate, screen).current, 0.0) << plate << " " << screen;

    const double kp = 48.0, mu = 8.7, kvb = 12.0, kg1 = 1460.0, ex = 1.35;
    const auto law = [&](double g, double p, double sc)
    {
        const double e1 = sc / kp * std::log1p(std::exp(kp * (g / sc + 1.0 / mu)));
        return 2.0 * (2.0 / kg1) * std::pow(e1, ex) * std::atan(p / kvb);
    };
    for (const auto& [grid, plate, screen] : {std::array<double, 3>{-45.0, 400.0, 410.0}, {-20.0, 150.0, 380.0},
                                             {-30.0, 60.0, 300.0}, {0.0, 40.0, 400.0}})
    {
        const auto c = s.stage.side(grid, plate, screen);
        // The tables are 2000 points: the law to 0.5 %, its slopes to 2 % by central differences.
        EXPECT_NEAR(c.current, law(grid, plate, screen), 5e-3 * law(grid, plate, screen)) << grid << " " << plate;
        const double h = 0.5;
        const double dg = (law(grid + h, plate, screen) - law(grid - h, plate, screen)) / (2 * h);
        const double dp = (law(grid, plate + h, screen) - law(grid, plate - h, screen)) / (2 * h);
        const double ds = (law(grid, plate, screen + h) - law(grid, plate, screen - h)) / (2 * h);
        EXPECT_NEAR(c.perGrid, dg, 0.02 * std::fabs(dg) + 1e-7) << grid << " " << plate;
        EXPECT_NEAR(c.perPlate, dp, 0.02 * std::fabs(dp) + 1e-7) << grid << " " << plate;
        EXPECT_NEAR(c.perScreen, ds, 0.02 * std::fabs(ds) + 1e-7) << grid << " " << plate;
    }
}

// The single-precision solve's law reads what the law reads in double, inside the tables and past each
// of their ends (grid far beyond cut-off, driven positive, or so far positive that the knee passes its top,
// plate beyond the arctangent's span, a screen that lifts the power read past its top), within the -60 dB
// sound bound on the current and on each slope; and it is off where the law is.
TEST(PentodePushPullStage, TheSinglePrecisionLawReadsAsTheDoubleLaw)
{
    Stage s;
    for (const auto& [grid, plate, screen] : {std::array<double, 3>{-45.0, 400.0, 410.0},
                                              {-20.0, 150.0, 380.0},
                                              {-30.0, 60.0, 300.0},
                                              {0.0, 40.0, 400.0},
                                              {-300.0, 300.0, 400.0},
                                              {40.0, 200.0, 420.0},
                                              {150.0, 200.0, 400.0},
                                              {-10.0, 900.0, 400.0},
                                              {-5.0, 300.0, 2000.0},
                                              {-10.0, -0.5, 400.0},
                                              {-10.0, 300.0, 0.001}})
    {
        const auto wide = s.stage.side(grid, plate, screen);
        const auto single = s.stage.sideIn<float>(float(grid), float(plate), float(screen));
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-3 * std::fabs(b) + 1e-12; };
        EXPECT_TRUE(near(single.current, wide.current)) << grid << " " << plate << " " << screen;
        EXPECT_TRUE(near(single.perGrid, wide.perGrid)) << grid << " " << plate << " " << screen;
        EXPECT_TRUE(near(single.perPlate, wide.perPlate)) << grid << " " << plate << " " << screen;
        EXPECT_TRUE(near(single.perScreen, wide.perScreen)) << grid << " " << plate << " " << screen;
    }
}

// At rest the supply diode feeds the load, the grids do not conduct, and both sides draw the same
// current near the 30 mA the head's bias sets; silence in gives silence out while the supply ripples at
// 100 Hz and the reservoir settles to it.
TEST(PentodePushPullStage, RestsWithTheSupplyRipplingAt100HzAndTheOutputSilent)
{
    Stage s;
    const auto& c = s.stage.circuit();
    EXPECT_GT(c.i[PentodePushPullStage::supplyDiode], 0.0);
    EXPECT_EQ(c.i[1], 0.0);
    EXPECT_EQ(c.i[2], 0.0);
    EXPECT_NEAR(c.i[PentodePushPullStage::plate1], 0.030, 0.003);
    EXPECT_NEAR(c.i[PentodePushPullStage::plate1], c.i[PentodePushPullStage::plate2], 1e-6);
    EXPECT_FLOAT_EQ(s.stage.phaseIncrement(), float(314.15927 / rate));
    const float phase = s.stage.phase();
    const auto y = s.run(std::vector<float>(size_t(rate / 100.0), 0.0f));
    EXPECT_NEAR(s.stage.phase(), phase, 2.0 * s.stage.phaseIncrement()) << "one ripple period";
    for (const float v : y)
        ASSERT_LT(std::fabs(v), 1e-3f) << "a millivolt across the load";
}

// A square of a million volts, a DC step and a run of non-finite samples: every output is a number,
// the state never takes a non-finite value, and the stage plays a tone again afterwards.
TEST(PentodePushPullStage, StaysFiniteOnHostileInputAndPlaysAgain)
{
    for (const auto& hostile : AmpTest::hostileStageInputs(48, 200.0f, size_t(rate / 10)))
    {
        Stage s;
        for (const float v : s.run(hostile.samples))
            ASSERT_TRUE(std::isfinite(v)) << hostile.name;
        EXPECT_TRUE(s.stage.circuit().stateIsFinite()) << hostile.name;
        const auto tone = s.run(EffectTest::sine(1000.0f, 5.0f, int(rate / 5), float(rate)));
        EXPECT_GT(EffectTest::amplitudeAt(tone, 1000.0f, float(rate), tone.size() / 2), 0.1) << hostile.name;
    }
}

// A plucked string at the grids: a 196 Hz tone of eight harmonics that starts at once at its peak and
// decays, its harmonics the faster.
static std::vector<float> pluck(float amplitude, int frames)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (size_t t = 0; t < x.size(); ++t)
    {
        const double seconds = double(t) / rate;
        double sum = 0.0;
        for (int h = 1; h <= 8; ++h)
            sum += std::exp(-seconds * 8.0 * h) * std::cos(2.0 * std::numbers::pi * 196.0 * h * seconds) / h;
        x[t] = amplitude * float(sum / 2.7);
    }
    return x;
}

// The single-precision step plays as the solve in double to a fine tolerance at every sample, from a quiet
// pluck to drives that take the grids into conduction and the sides into cut-off, at mid Presence and
// Resonance and at their ends.
TEST(PentodePushPullStage, PlaysAsTheReferenceSolving)
{
    struct Pots
    {
        double presence, resonance;
    };
    auto fine = sj50PowerNumbers;
    fine.tolerance = 1e-9;
    for (const Pots& k :
         {Pots{5001.0, 1e6 * std::pow(0.5, 4.22) + 1.0}, Pots{1.0, 1.0}, Pots{10001.0, 1e6 + 1.0}})
        for (const float amplitude : {2.0f, 10.0f, 40.0f, 120.0f})
        {
            Stage fast{k.presence, k.resonance}, reference{k.presence, k.resonance, fine};
            auto expected = pluck(amplitude, int(rate / 5));
            const auto y = fast.run(expected);
            for (size_t at = 0; at < expected.size(); at += 64)
                reference.stage.processSolvingExactly(expected.data() + at, 64);
            const auto c = SoundComparison::compare(expected, y, rate);
            EXPECT_LT(c.differenceDb, -60.0)
                << k.presence << " " << k.resonance << " at " << amplitude << " V";
            EXPECT_LT(c.worstBandDb, 0.1) << k.presence << " " << k.resonance << " at " << amplitude << " V";
        }
}
