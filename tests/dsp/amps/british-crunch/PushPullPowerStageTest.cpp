#include "dsp/amps/british-crunch/PushPullPowerStage.h"

#include "dsp/amps/british-crunch/PushPullPowerCurves.h"
#include "tests/dsp/amps/SoundComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{

std::vector<float> tone(int n, float amplitude, float rate)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i) / rate);
    return x;
}

// Both halves in place over blocks of the given lengths, as a kernel runs the section.
std::vector<float> run(PushPullPowerStage& stage, std::vector<float> x, std::initializer_list<int> blocks)
{
    size_t at = 0;
    for (int block : blocks)
    {
        const int n = std::min(block, int(x.size() - at));
        stage.processInputCoupling(x.data() + at, n);
        stage.processPushPull(x.data() + at, x.data() + at, n);
        at += size_t(n);
    }
    EXPECT_EQ(at, x.size());
    return x;
}

struct PreparedStage : PushPullPowerStage
{
    explicit PreparedStage(float rate, int points = junctionPoints)
    {
        prepare(points);
        design(rate);
    }
};

TEST(PushPullPowerStage, StoredCurvesPassThePrintedValues)
{
    struct Point
    {
        PushPullCurve curve;
        float x, y, tolerance;
    };
    // Inside the range the printed values; beyond it the end value continued by the end slope.
    const Point points[] = {
        {PushPullCurve::splitterA, -10.0f, 112.73f, 0.005f},
        {PushPullCurve::splitterA, -5.0f, 105.2f, 0.05f},
        {PushPullCurve::splitterA, 0.0f, 0.0f, 0.0f},
        {PushPullCurve::splitterA, 5.0f, -103.5f, 0.05f},
        {PushPullCurve::splitterA, 10.0f, -124.4f, 0.05f},
        {PushPullCurve::splitterA, 20.0f, -150.2f, 0.05f},
        {PushPullCurve::splitterA, 30.0f, -158.38f, 0.005f},
        {PushPullCurve::splitterA, -12.0f, 112.73f, 0.005f},
        {PushPullCurve::splitterA, 40.0f, -158.38f + 10.0f * 0.0410079956f, 0.005f},
        {PushPullCurve::splitterB, -8.0f, -115.78f, 0.005f},
        {PushPullCurve::splitterB, -4.0f, -98.66f, 0.005f},
        {PushPullCurve::splitterB, 0.0f, 0.0f, 0.0f},
        {PushPullCurve::splitterB, 4.0f, 93.4f, 0.05f},
        {PushPullCurve::splitterB, 10.0f, 120.32f, 0.005f},
        {PushPullCurve::splitterB, -10.0f, -115.78f - 2.0f * 0.0705718994f, 0.005f},
        {PushPullCurve::splitterB, 12.0f, 120.32f + 2.0f * 0.00762939453f, 0.005f},
        {PushPullCurve::powerTube, -80.0f, 489.83f, 0.005f},
        {PushPullCurve::powerTube, -60.0f, 485.42f, 0.005f},
        {PushPullCurve::powerTube, -50.0f, 469.27f, 0.005f},
        {PushPullCurve::powerTube, -40.0f, 420.42f, 0.005f},
        {PushPullCurve::powerTube, -30.0f, 335.89f, 0.005f},
        {PushPullCurve::powerTube, -20.0f, 221.99f, 0.005f},
        {PushPullCurve::powerTube, -10.0f, 109.97f, 0.005f},
        {PushPullCurve::powerTube, 0.0f, 50.99f, 0.005f},
        {PushPullCurve::powerTube, 10.0f, 30.97f, 0.005f},
        {PushPullCurve::powerTube, 20.0f, 22.30f, 0.005f},
        {PushPullCurve::powerTube, 40.0f, 14.38f, 0.005f},
        {PushPullCurve::powerTube, -100.0f, 489.83f + 20.0f * 0.0282287598f, 0.005f},
        {PushPullCurve::powerTube, 50.0f, 14.38f - 10.0f * 0.254821777f, 0.005f},
    };
    TK::TransferCurveTable tables[3];
    const int counts[] = {2501, 2251, 3001};
    for (int c = 0; c < 3; ++c)
    {
        loadPushPullCurve(tables[c], PushPullCurve(c));
        EXPECT_EQ(tables[c].count, counts[c]);
    }
    for (const Point& p : points)
        EXPECT_NEAR(tables[int(p.curve)].lookup(p.x), p.y, p.tolerance) << int(p.curve) << " at " << p.x;

    // The inverting output's shallow minimum near the top of its range.
    const TK::TransferCurveTable& a = tables[0];
    const float* lowest = std::min_element(a.table.get(), a.table.get() + a.count);
    EXPECT_NEAR(*lowest, -158.389f, 0.0005f);
    EXPECT_NEAR(a.xMin + float(lowest - a.table.get()) / a.scale, 29.58f, 0.016f);
}

// The stored constants of each coupling stage are those of its circuit: 22 nF from a source Rs into a node
// that Rg returns to the bias, Rport to the grid. The discrete series term k = d c / (2R - A) + f holds
// them all.
TEST(PushPullPowerStage, CouplingStagesAreTheirCircuit)
{
    struct Circuit
    {
        double rs, rg, rport;
    };
    const Circuit circuits[] = {{38.5e3, 1e6, 50e3}, {60.5134e3, 220e3, 7.6e3}, {55.1935e3, 220e3, 7.6e3}};
    for (const float rate : {48000.0f, 192000.0f})
    {
        const PreparedStage stage(rate);
        const PushPullPowerStage::CouplingStage* stages[] = {&stage.inputCouplingStage(), &stage.gridStage(0),
                                                             &stage.gridStage(1)};
        for (int s = 0; s < 3; ++s)
        {
            const Circuit& c = circuits[s];
            const double capacitor = 22e-9, rt = c.rs + c.rg, a = c.rg / rt;
            const double pole = -1.0 / (capacitor * rt),
                         k = -a * (a / capacitor) / (2.0 * rate - pole) - (c.rs * c.rg / rt + c.rport);
            EXPECT_NEAR(stages[s]->seriesTerm(), k, 1e-5 * std::abs(k)) << "stage " << s << " at " << rate;
        }
    }
}

// From the rest state each grid charges from 0 towards 40 V; the sides differ on the way, so a short
// transient reaches the output, and once settled silence in is silence out. The input coupling stage
// starts at its equilibrium.
TEST(PushPullPowerStage, RestTransientSettlesToSilence)
{
    const float rate = 48000.0f;
    PreparedStage stage(rate);
    TK::TransferCurveTable tube;
    loadPushPullCurve(tube, PushPullCurve::powerTube);

    std::vector<float> x(1, 0.0f);
    stage.processInputCoupling(x.data(), 1);
    EXPECT_EQ(x[0], 0.0f);
    stage.processPushPull(x.data(), x.data(), 1);
    const float gridA = -0.784276307f * stage.gridStage(0).state(0) - 8.6289448f;
    const float gridB = -0.799437404f * stage.gridStage(1).state(0) - 8.0225032f;
    EXPECT_NEAR(x[0], (tube.lookup(gridA) - tube.lookup(gridB)) * 0.0667f, 1e-4f);
    EXPECT_GT(std::abs(x[0]), 0.01f);

    // About one time constant on: 40 (1 - exp(-t/tau)) on each side.
    const double taus[] = {1.0 / 162.040558, 1.0 / 165.173004};
    for (int side = 0; side < 2; ++side)
    {
        PreparedStage charging(rate);
        std::vector<float> silence(size_t(std::lround(taus[side] * rate)), 0.0f);
        run(charging, silence, {int(silence.size())});
        const double t = double(silence.size()) / rate;
        EXPECT_NEAR(charging.gridStage(side).state(0), 40.0 * (1.0 - std::exp(-t / taus[side])), 1e-3)
            << side;
    }

    std::vector<float> silence(size_t(rate / 4.0f), 0.0f);
    const std::vector<float> y = run(stage, silence, {int(silence.size())});
    for (size_t i = y.size() - 480; i < y.size(); ++i)
        ASSERT_NEAR(y[i], 0.0f, 3e-4f) << i; // 100 dB below the section's swing of about 30 V
    for (int side = 0; side < 2; ++side)
    {
        EXPECT_NEAR(stage.gridStage(side).state(0), 40.0f, 1e-3f);
        EXPECT_EQ(stage.gridStage(side).portCurrent(), 0.0f);
    }
}

// Odd block splits, the same buffer in and out, reset and a redesign at another rate each give exactly
// the output of one run from a fresh stage.
TEST(PushPullPowerStage, BlockSplitsBuffersResetAndRedesignGiveTheSameOutput)
{
    const float rate = 192000.0f;
    const std::vector<float> in = tone(4096, 20.0f, rate);
    PreparedStage stage(rate);
    const std::vector<float> whole = run(stage, in, {4096});

    PreparedStage split(rate);
    EXPECT_EQ(run(split, in, {1, 17, 333, 3, 4096}), whole);

    PreparedStage separate(rate);
    std::vector<float> coupled = in, out(in.size());
    separate.processInputCoupling(coupled.data(), int(coupled.size()));
    separate.processPushPull(coupled.data(), out.data(), int(out.size()));
    EXPECT_EQ(out, whole);

    stage.reset();
    EXPECT_EQ(run(stage, in, {4096}), whole);

    PreparedStage redesigned(48000.0f);
    run(redesigned, in, {4096});
    redesigned.design(rate);
    EXPECT_EQ(run(redesigned, in, {4096}), whole);
}

// Grid current clamps each grid at about its cathode: the port voltage stays within the junction's
// table, and the output within the plates' swing, at any drive.
TEST(PushPullPowerStage, ExtremeDriveStaysFiniteAndTheGridsClamp)
{
    const float rate = 192000.0f;
    for (const float amplitude : {1.0f, 30.0f, 1000.0f})
    {
        PreparedStage stage(rate);
        std::vector<float> x = tone(int(rate / 10.0f), amplitude, rate);
        float highestGrid = -1.0f;
        for (size_t i = 0; i < x.size(); ++i)
        {
            stage.processInputCoupling(&x[i], 1);
            stage.processPushPull(&x[i], &x[i], 1);
            ASSERT_TRUE(std::isfinite(x[i]));
            ASSERT_LE(std::abs(x[i]), PushPullPowerStage::pushPullScale * 500.0f) << amplitude;
            for (int side = 0; side < 2; ++side)
                highestGrid = std::max(highestGrid, stage.gridStage(side).portVoltage());
        }
        EXPECT_LT(highestGrid, 1.0f) << amplitude;
        if (amplitude > 1.0f)
        {
            EXPECT_GT(highestGrid, 0.0f) << "grid current flows at " << amplitude;
        }
    }
}

// The grid junction tables' default points play as ten times as many would: over a phrase and a level
// sweep at 4x 48 kHz, from a drive that leaves the grids cut off to one far into grid current, the
// difference lies 60 dB under the output and no third-octave band moves by 0.1 dB.
TEST(PushPullPowerStage, JunctionTablesPlayAsFinerOnes)
{
    using namespace SoundComparison;
    const float rate = 192000.0f;
    for (const float peak : {10.0f, 60.0f, 300.0f})
    {
        PreparedStage coarse(rate), fine(rate, 10 * (PushPullPowerStage::junctionPoints - 1) + 1);
        for (PreparedStage* stage : {&coarse, &fine})
            stage->settle();
        const std::vector<float> x = phraseAndSweep(rate, peak);
        const Comparison c = compare(run(fine, x, {int(x.size())}), run(coarse, x, {int(x.size())}), rate);
        EXPECT_LT(c.differenceDb, -60.0) << peak;
        EXPECT_LT(c.worstBandDb, 0.1) << peak;
        RecordProperty("difference_dB_at_" + std::to_string(int(peak)) + "_V",
                       std::to_string(c.differenceDb));
    }
}

} // namespace
