#include "dsp/amps/american/velmira/CalderVelmiraKernel.h"
#include "dsp/amps/american/velmira/CalderVelmiraModalStep.h"
#include "dsp/amps/american/velmira/CalderVelmiraNetworkStep.h"
#include "dsp/amps/american/velmira/CalderVelmiraNetworks.h"
#include "dsp/amps/american/velmira/CalderVelmiraTriodeCurves.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
double db(const ContinuousSystem<4>& s, double hz)
{
    return 20.0 * std::log10(magnitude(s, hz));
}
} // namespace

// Each triode curve passes its known plate values at every tenth of its range, holds exactly 0 at 0 V
// (for the first stage on point 284) and falls monotonically.
TEST(CalderVelmiraTriodeCurves, PassTheirKnownValuesAndZeroAtTheBias)
{
    const double known[5][11] = {
        {108.685, 75.655, 35.59, -6.9147, -50.843, -95.41, -138.43, -175.31, -191.13, -194.11, -195.014},
        {134.91, 94.726, 45.708, -6.3603, -60.245, -115.25, -170.34, -221.6, -244.24, -247.19, -247.925},
        {134.924, 94.726, 45.707, -6.3602, -60.243, -115.24, -170.08, -220.84, -243.95, -247.07, -247.854},
        {134.929, 94.729, 45.709, -6.3604, -60.246, -115.25, -170.34, -221.6, -244.23, -247.17, -247.905},
        {85.5676, 59.738, 28.282, -5.0896, -39.555, -74.539, -108.96, -137.32, -146.99, -148.93, -149.579}};
    for (int stage = 0; stage < 5; ++stage)
    {
        const CalderVelmiraTriodeCurve& c = calderVelmiraTriode(stage);
        for (int k = 0; k <= 10; ++k)
            EXPECT_NEAR(c.values[size_t(100 * k)], known[stage][k], 1e-4 * std::abs(known[stage][k]))
                << stage << " " << k;
        const int zero = int(std::lround(-c.low / (c.high - c.low) * 1000.0));
        EXPECT_EQ(c.values[size_t(zero)], 0.0f) << stage;
        for (size_t i = 1; i < c.values.size(); ++i)
            ASSERT_LE(c.values[i], c.values[i - 1]) << stage << " " << i;
    }
    EXPECT_EQ(calderVelmiraTriode(0).values[284], 0.0f);
}

// Each triode's cubic pieces play as its table within the sound bound, on the phrase and the sweep from
// below the range to past its top; four values read as the same lanes of eight; 0 V reads exactly 0,
// NaN the bottom value and an infinity a finite value.
TEST(CalderVelmiraTriodePieces, PlayAsTheTableAndReadTheEnds)
{
    namespace Simd = QN::ZRB::TK::Simd;
    constexpr float fs = 48000.0f;
    for (int stage = 0; stage < 5; ++stage)
    {
        const CalderVelmiraTriodeCurve& c = calderVelmiraTriode(stage);
        const CalderVelmiraTriodePieces& pieces = calderVelmiraTriodePieces(stage);
        QN::ZRB::TK::TransferCurveTable table;
        table.setTable(c.values.data(), c.points, c.low, c.high, 0.0f, c.slopeAbove);
        const std::vector<float> x = SoundComparison::phraseAndSweep(fs, 1.5f * c.high);
        std::vector<float> reference(x.size()), read(x.size());
        for (size_t i = 0; i + 8 <= x.size(); i += 8)
        {
            const Simd::Float8 v = pieces(Simd::load(x.data() + i));
            Simd::store(read.data() + i, v);
            const QN::ZRB::TK::Float4 low = pieces(QN::ZRB::TK::loadFloat4(x.data() + i));
            for (size_t k = 0; k < 8; ++k)
                reference[i + k] = table.lookup(x[i + k]);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(low[k], v[k]) << stage << " " << i;
        }
        const auto d = SoundComparison::compare(reference, read, fs);
        EXPECT_LT(d.differenceDb, -60.0) << stage;
        EXPECT_LT(d.worstBandDb, 0.1) << stage;
        const float inf = std::numeric_limits<float>::infinity();
        const Simd::Float8 ends = pieces(Simd::Float8{0.0f, std::nanf(""), inf, -inf, c.low, c.high});
        EXPECT_EQ(ends[0], 0.0f) << stage;
        EXPECT_NEAR(ends[1], c.values[0], 1e-3 * std::abs(c.values[0])) << stage;
        EXPECT_TRUE(std::isfinite(ends[2])) << stage;
        EXPECT_NEAR(ends[3], c.values[0], 1e-3 * std::abs(c.values[0])) << stage;
        EXPECT_NEAR(ends[4], c.values[0], 1e-3 * std::abs(c.values[0])) << stage;
        EXPECT_NEAR(ends[5], c.values.back(), 1e-3 * std::abs(c.values.back())) << stage;
    }
}

// The gain networks: more gain with each control, and at Gain1 0 the output state is cut off.
TEST(CalderVelmiraNetworks, GainControlsRaiseTheLevelAndGain1ZeroCutsItOff)
{
    const struct
    {
        const char* name;
        ContinuousSystem<4> (*network)(double);
    } cases[] = {{"gain 1", calderVelmiraGain1Network}, {"gain 2", calderVelmiraGain2Network}};
    for (const auto& c : cases)
    {
        double previous = -1e9;
        for (double g : {0.2, 0.5, 0.8, 1.0})
        {
            const double level = db(c.network(g), 1000.0);
            EXPECT_GT(level, previous + 1.0) << c.name << " " << g;
            previous = level;
        }
    }
    EXPECT_EQ(magnitude(calderVelmiraGain1Network(0.0), 1000.0), 0.0);
}

// The tone stack: Bass lifts 100 Hz, Middle 500 Hz; Treble changes the output level but not the poles.
TEST(CalderVelmiraNetworks, ToneStackKnobsMoveTheirBandsAndTrebleOnlyTheMix)
{
    EXPECT_GT(db(calderVelmiraToneStack(1.0, 0.5, 0.5), 100.0) -
                  db(calderVelmiraToneStack(0.1, 0.5, 0.5), 100.0),
              6.0);
    EXPECT_GT(db(calderVelmiraToneStack(0.5, 1.0, 0.5), 500.0) -
                  db(calderVelmiraToneStack(0.5, 0.1, 0.5), 500.0),
              3.0);
    const ContinuousSystem<4> dull = calderVelmiraToneStack(0.5, 0.5, 0.0),
                              bright = calderVelmiraToneStack(0.5, 0.5, 1.0);
    EXPECT_EQ(dull.a, bright.a);
    EXPECT_EQ(dull.b, bright.b);
    EXPECT_GT(db(bright, 5000.0) - db(dull, 5000.0), 6.0);
}

// The Volume section: a low-pass whose gain is 0 at 0, 0.2436 at 0.5 and 0.4762 at 1, its corner
// near 2 kHz.
TEST(CalderVelmiraNetworks, VolumeSectionGainsAndCorner)
{
    const struct
    {
        double v, gain;
    } cases[] = {{0.0, 0.0}, {0.5, 0.2436}, {1.0, 0.4762}};
    for (const auto& c : cases)
    {
        const FirstOrderPrototype h = calderVelmiraVolumeSection(c.v);
        EXPECT_NEAR(h.p0 / h.q0, c.gain, 5e-4) << c.v;
        if (c.v > 0.0)
        {
            EXPECT_NEAR(h.q0 / h.q1 / (2.0 * 3.14159265), 2000.0, 250.0) << c.v;
        }
    }
}

// Bass and Middle are limited to [0.01, 1] and stored so.
TEST(CalderVelmiraKernel, BassAndMiddleAreLimitedAndStoredSo)
{
    CalderVelmiraKernel k;
    k.prepare();
    k.setMaxBlockSize(256);
    k.setSampleRate(48000.0f);
    const struct
    {
        float set, stored;
    } cases[] = {{1.5f, 1.0f}, {0.0f, 0.01f}, {-2.0f, 0.01f}, {0.4f, 0.4f}};
    for (const auto& c : cases)
    {
        k.setBass(c.set);
        k.setMiddle(c.set);
        EXPECT_EQ(k.bass(), c.stored) << c.set;
        EXPECT_EQ(k.middle(), c.stored) << c.set;
    }
}

// The oversampling setting reaches the triode steps and the power amp as well before the kernel is
// prepared as after.
TEST(CalderVelmiraKernel, OversamplingSetBeforeThePrepareTakesEffect)
{
    const auto x = EffectTest::sine(110.0f, 0.5f, 4800, 48000.0f);
    const auto play = [&](bool early)
    {
        CalderVelmiraKernel k;
        if (early) k.setOversampling(true);
        EffectTest::prepareKernel(k, 48000.0f);
        if (!early) k.setOversampling(true);
        return EffectTest::run(k, x);
    };
    EXPECT_EQ(play(true), play(false));
}

// The power amp's tubes at rest drive: the odd curve through the known output values.
TEST(CalderVelmiraPowerAmp, TubeCurveAtRestPassesTheKnownOutputs)
{
    const PowerTubeCurves curves = fitPowerTubeCurves(calderVelmiraTubes(), 1201);
    const float* rest = curves.curve(0, 4);
    const double known[] = {0.0, 6.5812, 15.091, 26.061, 33.23, 33.244}; // at 0, 0.7, ..., 3.5 V
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_NEAR(rest[600 + 120 * k], known[k], 1e-3 * known[k] + 1e-5) << k;
        EXPECT_NEAR(rest[600 - 120 * k], -known[k], 1e-3 * known[k] + 1e-5) << k;
    }
}

// The networks' single-precision vector step plays as their double stepper within the sound bound, at the
// triode's level and a knob's ends; a run kept and loaded again every block gives the same samples as one
// run.
TEST(CalderVelmiraNetworkStep, PlaysAsTheDoubleStepperAndKeepsItsStateAcrossBlocks)
{
    constexpr float fs = 48000.0f;
    const struct
    {
        const char* name;
        ContinuousSystem<4> system;
    } cases[] = {{"gain 1 low", calderVelmiraGain1Network(0.05)},
                 {"gain 1 full", calderVelmiraGain1Network(1.0)},
                 {"gain 2 low", calderVelmiraGain2Network(0.0)},
                 {"gain 2 full", calderVelmiraGain2Network(1.0)},
                 {"tone stack low", calderVelmiraToneStack(0.01, 0.01, 0.0)},
                 {"tone stack high", calderVelmiraToneStack(1.0, 1.0, 1.0)}};
    const std::vector<float> x = SoundComparison::phraseAndSweep(fs, 100.0f);
    for (const auto& c : cases)
    {
        QN::ZRB::TK::StateSpaceFilter4d network;
        network.allocate();
        discretizeInto(network, c.system, fs);
        std::vector<float> reference(x.size()), whole(x.size()), blocks(x.size());
        auto st = network.stepper();
        CalderVelmiraNetworkStep step{st};
        for (size_t i = 0; i < x.size(); ++i)
        {
            reference[i] = float(st.tick(double(x[i])));
            whole[i] = step.tick(x[i]);
        }
        for (size_t at = 0; at < x.size(); at += 64)
        {
            CalderVelmiraNetworkStep run{network.stepper()};
            for (size_t i = at; i < std::min(at + 64, x.size()); ++i)
                blocks[i] = run.tick(x[i]);
            run.keep(network);
        }
        const auto d = SoundComparison::compare(reference, whole, fs);
        EXPECT_LT(d.differenceDb, -60.0) << c.name;
        EXPECT_LT(d.worstBandDb, 0.1) << c.name;
        EXPECT_EQ(blocks, whole) << c.name;
    }
}

// Every network has real, distinct modes across its knobs, and its step in them plays as the double
// stepper within the sound bound at the triode's level; a run kept and loaded again every block stays
// within it too (the state goes back through double), and a network without modes takes the column step
// exactly.
TEST(CalderVelmiraModalStep, PlaysAsTheDoubleStepperAtEveryKnobAndAcrossBlocks)
{
    constexpr float fs = 48000.0f;
    std::vector<std::pair<std::string, ContinuousSystem<4>>> cases;
    for (double k : {0.0, 0.05, 0.3, 0.7, 1.0})
    {
        cases.emplace_back("gain 1 " + std::to_string(k), calderVelmiraGain1Network(k));
        cases.emplace_back("gain 2 " + std::to_string(k), calderVelmiraGain2Network(k));
    }
    for (double bass : {0.01, 0.5, 1.0})
        for (double middle : {0.01, 0.5, 1.0})
            for (double treble : {0.0, 1.0})
                cases.emplace_back("tone " + std::to_string(bass) + " " + std::to_string(middle) + " " +
                                       std::to_string(treble),
                                   calderVelmiraToneStack(bass, middle, treble));
    const std::vector<float> x = SoundComparison::phraseAndSweep(fs, 100.0f);
    for (const auto& [name, system] : cases)
    {
        QN::ZRB::TK::StateSpaceFilter4d network;
        network.allocate();
        discretizeInto(network, system, fs);
        CalderVelmiraModes modes;
        ASSERT_TRUE(modes.build(network.stepper(), calderVelmiraModeFlush)) << name;
        std::vector<float> reference(x.size()), blocks(x.size());
        auto st = network.stepper();
        for (size_t i = 0; i < x.size(); ++i)
            reference[i] = float(st.tick(double(x[i])));
        for (size_t at = 0; at < x.size(); at += 64)
        {
            CalderVelmiraModalStep run{network, modes};
            for (size_t i = at; i < std::min(at + 64, x.size()); ++i)
                blocks[i] = run.tick(x[i]);
            run.keep(network);
        }
        if (std::all_of(reference.begin(), reference.end(), [](float v) { return v == 0.0f; }))
        {
            EXPECT_EQ(blocks, reference) << name; // cut off
            continue;
        }
        const auto d = SoundComparison::compare(reference, blocks, fs);
        EXPECT_LT(d.differenceDb, -60.0) << name;
        EXPECT_LT(d.worstBandDb, 0.1) << name;
    }
    QN::ZRB::TK::StateSpaceFilter4d network;
    network.allocate();
    discretizeInto(network, calderVelmiraToneStack(0.5, 0.5, 0.5), fs);
    const CalderVelmiraModes none;
    CalderVelmiraModalStep modal{network, none};
    CalderVelmiraNetworkStep columns{network.stepper()};
    for (size_t i = 0; i < 4800; ++i)
        ASSERT_EQ(modal.tick(x[i]), columns.tick(x[i])) << i;
}
