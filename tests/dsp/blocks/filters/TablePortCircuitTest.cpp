#include "dsp/blocks/filters/TablePortCircuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
// An RC low-pass (corner w) whose capacitor voltage drives an element to ground with the current table
// given; the element is a resistor of conductance g inside +-1 V and a current source beyond.
struct RcWithElement
{
    static constexpr float w = 6000.0f, k = 2.0e4f, g = 0.25f;
    TK::TablePortCircuit<1> c;

    RcWithElement()
    {
        c.circuit.allocate();
        c.circuit.A[0] = -w;
        c.circuit.Bu[0] = w;
        c.circuit.Bi[0] = -k;
        c.circuit.Cp[0] = 1.0f;
        const float points[] = {-1.0f, -g, 0.0f, 0.0f, 1.0f, g};
        c.table.setPoints(points, 3, 0.0f, 0.0f);
    }
    float settle(float input)
    {
        for (int i = 0; i < 20000; ++i)
            c.step(input);
        return c.circuit.x[0];
    }
};
} // namespace

TEST(TablePortCircuit, TheShearedTableSolvesTheElementExactlyEachSample)
{
    RcWithElement rc;
    ASSERT_TRUE(rc.c.discretize(48000.0f));
    // Inside the resistive part: the linear circuit dx/dt = -(w + k g) x + w s.
    EXPECT_NEAR(rc.settle(1.0f), RcWithElement::w / (RcWithElement::w + RcWithElement::k * RcWithElement::g),
                1e-4f);
    EXPECT_NEAR(rc.c.circuit.p[0], RcWithElement::g * rc.c.circuit.x[0], 1e-5f);
    // Beyond 1 V the element passes a constant g: x = (w s - k g) / w.
    EXPECT_NEAR(rc.settle(10.0f),
                (RcWithElement::w * 10.0f - RcWithElement::k * RcWithElement::g) / RcWithElement::w, 1e-3f);
    EXPECT_NEAR(rc.c.circuit.p[0], RcWithElement::g, 1e-6f);
}

TEST(TablePortCircuit, ACircuitThatCannotBeDiscretisedKeepsItsMatricesAndShear)
{
    RcWithElement rc;
    ASSERT_TRUE(rc.c.discretize(48000.0f));
    const float coupling = rc.c.circuit.R[0], ad = rc.c.circuit.Ad[0];
    const float shearedEnd = rc.c.table.entries[2].x;
    ASSERT_NE(shearedEnd, 1.0f);
    rc.c.circuit.A[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(rc.c.discretize(48000.0f));
    EXPECT_EQ(rc.c.circuit.R[0], coupling);
    EXPECT_EQ(rc.c.circuit.Ad[0], ad);
    EXPECT_EQ(rc.c.table.entries[2].x, shearedEnd);
    EXPECT_TRUE(std::isfinite(rc.settle(1.0f)));
    EXPECT_TRUE(rc.c.stateFinite());
}

namespace
{
// A three-state ladder whose first two states drive an element of unevenly spaced points,
// the chained run on a grid of `buckets` set up beside the step it must follow. The element's cells
// alternate their slopes, or (smooth) follow a curve that saturates over about 1 V.
struct Ladder
{
    TK::TablePortCircuit<3> c;

    explicit Ladder(int buckets, bool smooth = false)
    {
        c.circuit.allocate();
        c.allocateChained(buckets);
        const float w = 9000.0f, k = 3.0e4f;
        const float a[3][3] = {{-w, 0.0f, 0.25f * w}, {0.5f * w, -0.5f * w, 0.0f}, {0.0f, 0.3f * w, -0.3f * w}};
        for (int r = 0; r < 3; ++r)
            for (int j = 0; j < 3; ++j)
                c.circuit.a(r, j) = a[r][j];
        c.circuit.Bu[0] = w;
        c.circuit.Bi[0] = -k;
        c.circuit.Bi[1] = -0.5f * k;
        c.circuit.Cp[0] = 1.0f;
        c.circuit.Cp[1] = 0.3f;
        // Cells of alternating slope, so that a read from a neighbouring cell is far off.
        std::vector<float> points;
        float y = -0.5f, xWas = -2.0f;
        for (int i = -100; i <= 100; ++i)
        {
            const float x = 2.0f * std::sinh(float(i) / 50.0f) / std::sinh(2.0f);
            y = smooth ? 0.4f * std::tanh(x) : y + (i % 2 == 0 ? 0.05f : 0.4f) * (x - xWas);
            xWas = x;
            points.insert(points.end(), {x, y});
        }
        c.table.setPoints(points.data(), 201, 0.0f, 0.0f);
    }
};

// Steps `stepped` through the input: the worst difference of out[t] from its weighted sum of states with
// weightsAt(t), and that sum's peak.
template <typename WeightsAt>
std::pair<float, float> weightedSumFit(Ladder& stepped, const std::vector<float>& input,
                                       const std::vector<float>& out, WeightsAt weightsAt)
{
    float peak = 0.0f, worst = 0.0f;
    for (size_t t = 0; t < input.size(); ++t)
    {
        stepped.c.step(input[t]);
        const std::array<float, 3> w = weightsAt(t);
        const auto& x = stepped.c.circuit.x;
        const float sum = w[0] * x[0] + w[1] * x[1] + w[2] * x[2];
        peak = std::max(peak, std::abs(sum));
        worst = std::max(worst, std::abs(out[t] - sum));
    }
    return {worst, peak};
}
} // namespace

TEST(TablePortCircuit, TheChainedRunFollowsTheStepInsideAndOutsideItsGrid)
{
    // A grid of 4096 buckets covers the whole table, one of 64 a small part around the middle; the sweep
    // reaches past the table's ends. The run must track the step within rounding, far below what -60 dB
    // of difference allows (1e-3 of the peak), and leave the state where the step would.
    for (const int buckets : {4096, 64})
    {
        Ladder stepped(buckets), chained(buckets);
        ASSERT_TRUE(stepped.c.discretizeChained(96000.0f));
        ASSERT_TRUE(chained.c.discretizeChained(96000.0f));
        std::vector<float> input(64 * 47), out(input.size());
        for (size_t t = 0; t < input.size(); ++t)
            input[t] = 6.0f * float(t) / float(input.size()) * std::sin(0.03f * float(t));
        for (size_t from = 0; from < input.size(); from += 64)
            chained.c.processChained(input.data() + from, out.data() + from, 64, 2);
        float peak = 0.0f, worst = 0.0f;
        for (size_t t = 0; t < input.size(); ++t)
        {
            stepped.c.step(input[t]);
            peak = std::max(peak, std::abs(stepped.c.circuit.x[2]));
            worst = std::max(worst, std::abs(out[t] - stepped.c.circuit.x[2]));
        }
        EXPECT_LT(worst, 1e-4f * peak) << buckets << " buckets";
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(chained.c.circuit.x[k], stepped.c.circuit.x[k], 1e-4f * peak) << k;
        EXPECT_NEAR(chained.c.circuit.p[0], stepped.c.circuit.p[0], 1e-5f);
        EXPECT_NEAR(chained.c.circuit.v[0], stepped.c.circuit.v[0], 1e-4f * peak);
    }
}

TEST(TablePortCircuit, TheChainedRunGivesAWeightedSumOfItsStatesAndRunsASampleAtATime)
{
    // A weighted output follows the step's weighted sum as the single state does; a run of ticks is the
    // block run itself, bit for bit, and leaves the same state.
    const std::array<float, 3> weights = {0.5f, -2.0f, 1.25f};
    Ladder stepped(4096), weighted(4096), blocks(4096), ticked(4096);
    for (Ladder* l : {&stepped, &weighted, &blocks, &ticked})
        ASSERT_TRUE(l->c.discretizeChained(96000.0f));
    std::vector<float> input(64 * 31), out(input.size()), single(input.size()), ticks(input.size());
    for (size_t t = 0; t < input.size(); ++t)
        input[t] = 5.0f * float(t) / float(input.size()) * std::sin(0.021f * float(t));
    for (size_t from = 0; from < input.size(); from += 64)
    {
        weighted.c.processChained(input.data() + from, out.data() + from, 64, weights);
        blocks.c.processChained(input.data() + from, single.data() + from, 64, 1);
        TK::TablePortCircuit<3>::ChainedRun<> run(ticked.c);
        const auto state1 = [&](float p, const float* z)
        { return TK::multiplyAdd(ticked.c.circuit.Bid[1], p, z[1]); };
        for (size_t t = from; t < from + 64; ++t)
            ticks[t] = run.tick(input[t], state1);
        run.finish();
    }
    const auto [worst, peak] = weightedSumFit(stepped, input, out, [&](size_t) { return weights; });
    EXPECT_LT(worst, 1e-4f * peak);
    EXPECT_EQ(ticks, single);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ticked.c.circuit.x[k], blocks.c.circuit.x[k]) << k;
    EXPECT_EQ(ticked.c.circuit.p[0], blocks.c.circuit.p[0]);
}

TEST(TablePortCircuit, ARunThatGoesOnFromItsWholeStateIsTheSameInAnyBlocks)
{
    Ladder whole(4096), split(4096);
    for (Ladder* l : {&whole, &split})
    {
        l->c.runsOnWhole = true;
        ASSERT_TRUE(l->c.discretizeChained(96000.0f));
    }
    std::vector<float> input(64 * 7), expected(input.size()), out(input.size());
    for (size_t t = 0; t < input.size(); ++t)
        input[t] = 4.0f * std::sin(0.05f * float(t));
    whole.c.processChained(input.data(), expected.data(), int(input.size()), 2);
    for (size_t from = 0; from < input.size(); from += 7)
        split.c.processChained(input.data() + from, out.data() + from, 7, 2);
    EXPECT_EQ(out, expected);
}

namespace
{
// The worst difference of a chord-reading run from the step over a growing sweep that reaches past the
// table's ends, and the step's peak; the port values both leave, after it.
struct ChordFit
{
    float worst = 0.0f, peak = 0.0f, port = 0.0f, steppedPort = 0.0f;
};

ChordFit chordFit(int buckets, float cellsPerBucket, bool smooth)
{
    Ladder stepped(buckets, smooth), chords(buckets, smooth);
    chords.c.allocateChords(buckets, cellsPerBucket);
    EXPECT_TRUE(stepped.c.discretizeChained(96000.0f));
    EXPECT_TRUE(chords.c.discretizeChained(96000.0f));
    std::vector<float> input(64 * 47);
    for (size_t t = 0; t < input.size(); ++t)
        input[t] = 6.0f * float(t) / float(input.size()) * std::sin(0.03f * float(t));
    const auto state2 = [&](float p, const float* z)
    { return TK::multiplyAdd(chords.c.circuit.Bid[2], p, z[2]); };
    TK::TablePortCircuit<3>::ChainedRun<true> run(chords.c);
    ChordFit fit;
    for (const float s : input)
    {
        const float y = run.tick(s, state2);
        stepped.c.step(s);
        fit.peak = std::max(fit.peak, std::abs(stepped.c.circuit.x[2]));
        fit.worst = std::max(fit.worst, std::abs(y - stepped.c.circuit.x[2]));
    }
    run.finish();
    fit.port = chords.c.circuit.p[0];
    fit.steppedPort = stepped.c.circuit.p[0];
    return fit;
}
} // namespace

TEST(TablePortCircuit, ARunThatReadsChordsFollowsTheStepInsideAndOutsideItsGrid)
{
    // The ladder's cells alternate their slopes, so that a chord across a cell boundary leaves the table
    // the most it can: the run differs from the step by the chords, not by rounding alone, and must stay
    // within -60 dB of difference (1e-3 of the peak), on a grid that covers the table and on one that
    // leaves the sweep's peaks to the table's search.
    for (const int buckets : {4096, 64})
    {
        const ChordFit fit = chordFit(buckets, 1.0f, false);
        EXPECT_LT(fit.worst, 1e-3f * fit.peak) << buckets << " buckets";
        EXPECT_NEAR(fit.port, fit.steppedPort, 1e-5f) << buckets << " buckets";
    }
}

TEST(TablePortCircuit, ChordsSeveralCellsWideFollowASmoothElement)
{
    // Over a smooth curve a chord's error is its bend over the bucket, which grows with the square of its
    // width: chords eight cells wide (at most 0.09 V, a tenth of the curve's bend), the table covered as
    // by single cells, stay within -60 dB of difference (1e-3 of the peak).
    // Single cells' chords leave the curve less.
    const ChordFit fit = chordFit(512, 8.0f, true), fine = chordFit(4096, 1.0f, true);
    EXPECT_LT(fit.worst, 1e-3f * fit.peak);
    EXPECT_GT(fit.worst, fine.worst);
    EXPECT_NEAR(fit.port, fit.steppedPort, 1e-3f * 0.4f);
}

TEST(TablePortCircuit, AWeightedSumSteppedInALaneFollowsTheStepAcrossBlocksAndNewWeights)
{
    // The lane's sum follows the step's weighted sum within rounding (far below -60 dB, 1e-3 of the
    // peak), the same in blocks of 7 as in one run; new weights halfway take over at once.
    const std::array<std::array<float, 3>, 2> weights = {{{0.5f, -2.0f, 1.25f}, {0.0f, 1.5f, -1.5f}}};
    Ladder stepped(4096), whole(4096), split(4096);
    for (Ladder* l : {&stepped, &whole, &split})
    {
        l->c.runsOnWhole = true;
        ASSERT_TRUE(l->c.discretizeChained(96000.0f));
    }
    std::vector<float> input(7 * 300), expected(input.size()), out(input.size()), blocks(input.size());
    for (size_t t = 0; t < input.size(); ++t)
        input[t] = 5.0f * float(t) / float(input.size()) * std::sin(0.021f * float(t));
    const size_t half = input.size() / 2;
    const auto run = [&](Ladder& l, std::vector<float>& y, size_t from, size_t to, size_t block)
    {
        const auto& w = weights[from < half ? 0 : 1];
        l.c.weighInLane(w);
        for (size_t at = from; at < to; at += block)
        {
            TK::TablePortCircuit<3>::ChainedRun<> r(l.c);
            const TK::TablePortCircuit<3>::LaneOutput output(l.c, w);
            for (size_t t = at; t < std::min(to, at + block); ++t)
                y[t] = r.tick(input[t], output);
            r.finish();
        }
    };
    for (const size_t from : {size_t(0), half})
    {
        run(whole, out, from, from + half, half);
        run(split, blocks, from, from + half, 7);
    }
    const auto [worst, peak] =
        weightedSumFit(stepped, input, out, [&](size_t t) { return weights[t < half ? 0 : 1]; });
    EXPECT_LT(worst, 1e-3f * peak);
    EXPECT_EQ(blocks, out);
}

TEST(TablePortCircuit, APairedRunFollowsTheStepAndIsTheSameInAnyBlocks)
{
    // Two samples a product follow the step's weighted sum within rounding (far below -60 dB, 1e-3 of the
    // peak). Blocks of 7 split every other pair and must give the one run's numbers bit for bit; an odd
    // length ends inside a pair, whose state must still be the step's.
    const std::array<float, 3> weights = {0.5f, -2.0f, 1.25f};
    Ladder stepped(4096), whole(4096), split(4096);
    for (Ladder* l : {&stepped, &whole, &split})
    {
        l->c.runsOnWhole = true;
        ASSERT_TRUE(l->c.discretizeChained(96000.0f));
        l->c.weighInLane(weights);
        l->c.pairSteps();
    }
    std::vector<float> input(7 * 301), out(input.size()), blocks(input.size());
    for (size_t t = 0; t < input.size(); ++t)
        input[t] = 5.0f * float(t) / float(input.size()) * std::sin(0.021f * float(t));
    const auto run = [&](Ladder& l, std::vector<float>& y, size_t block)
    {
        for (size_t at = 0; at < input.size(); at += block)
        {
            TK::TablePortCircuit<3>::PairedRun<> r(l.c);
            const TK::TablePortCircuit<3>::LaneOutput output(l.c, weights);
            for (size_t t = at; t < std::min(input.size(), at + block); ++t)
                y[t] = r.tick(input[t], output);
            r.finish();
        }
    };
    run(whole, out, input.size());
    run(split, blocks, 7);
    const auto [worst, peak] = weightedSumFit(stepped, input, out, [&](size_t) { return weights; });
    EXPECT_LT(worst, 1e-3f * peak);
    EXPECT_EQ(blocks, out);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(whole.c.circuit.x[k], stepped.c.circuit.x[k], 1e-4f * peak) << k;
    EXPECT_EQ(whole.c.circuit.p[0], split.c.circuit.p[0]);
}
