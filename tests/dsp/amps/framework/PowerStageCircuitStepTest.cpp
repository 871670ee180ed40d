// The power stage's circuit step written out as its definition reads, step by step in plain floats, run
// beside the framework's optimised step on the same supply network, diode table and tube table.
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/rate/Halfband.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// A member whose stage gives the step's own output: settings stored as they are used (drive 1, the
// current gains as the port gains g1 and g2), and an output filter with its corner at 0 Hz, which passes
// every sample unchanged.
FlexiPowerAmpMember bare(FlexiPowerAmpMember m, float g1, float g2, float supply)
{
    m.storesSettingsDirectly = true;
    m.inputGainDb = 1.0f;
    m.outputGainDb = 1.0f;
    m.currentGainA = g1;
    m.currentGainB = g2;
    m.supplyVoltage = supply;
    m.volume = 1.0f;
    m.volumeLaw = FlexiPowerAmpMember::VolumeLaw::linear;
    m.outputFilters = FlexiPowerAmpMember::OutputFilters::highPass;
    m.highPassHz = 0.0f;
    return m;
}

// Two supplies of two and three states (the networks of two members, each with its diode pair).
const FlexiPowerAmpMember twoStates = bare(FlexiPowerAmpMembers::pelhamZMT5150, -1.6896553f, -1.6896544f, 463.0f);
const FlexiPowerAmpMember threeStates = bare(FlexiPowerAmpMembers::calderStelvar, -1.0f, -1.0f, 440.0f);

// A supply of two filter capacitors and a choke (110 uF; 50 uF with a bleeder; 5 H of 320 ohm) behind two
// diodes, whose table reads s2 = x1 + x2 - 470 g2 o2' (o2' the previous sample's o2) and whose rest state
// is given, not settled: it is no equilibrium of these tubes, so settling would move it.
FlexiPowerAmpMember summedSupply(bool givenRestState, bool resetKeepsCircuit)
{
    using M = FlexiPowerAmpMember;
    M m = FlexiPowerAmpMembers::jcm900;
    m.tableStates = {0, 1};
    m.summedState = 2;
    m.previousO2Weight = -470.0f;
    m.portPoints = 2001;
    m.portLo = 0.0f;
    m.portHi = 2.0f;
    m.portDivisor = 2.0f;
    m.portCutIn = -1.0e30f;
    m.states = 3;
    m.a = {{{0, 2, -9090.90918f}, {1, 1, -0.178571433f}, {1, 2, 20000.0f}, {2, 0, 0.2f}, {2, 1, -0.2f}, {2, 2, -64.0f}}};
    m.aCount = 6;
    m.b = {{{0, 1, -9090.90918f}, {1, 2, -20000.0f}}};
    m.p0 = 9090.90918f;
    m.k0 = -50.0f;
    m.initialState = {470.0f, 468.0f, 0.0045895502f, 0.0f};
    m.initialInput = {0.0f, 0.195039004f, 0.00041097519f};
    m.initialInputIsSupply = true;
    m.initialPortCurrent = 0.199628994f;
    m.givenRestState = givenRestState;
    m.resetKeepsCircuit = resetKeepsCircuit;
    return bare(m, -2.75862074f, -2.24137902f, 487.031464f);
}
// Stages keep their member by reference (and share its tube curves by its address): members live here.
const FlexiPowerAmpMember summedStates = summedSupply(true, false);
const FlexiPowerAmpMember summedSettled = summedSupply(false, false);
const FlexiPowerAmpMember summedKeptOverReset = summedSupply(true, true);

// The supply diode table as its rule reads: points (x0, i(x0)) uniform over the port's range, sheared by
// the series term k to x = x0 - k i, end slopes s/(1 - s k).
struct DiodeTable
{
    std::vector<float> x, y;
    float below = 0.0f, above = 0.0f;

    DiodeTable(const FlexiPowerAmpMember& m, float k, float slopeBelow = 0.0f, float slopeAbove = 0.0f)
    {
        for (int j = 0; j < m.portPoints; ++j)
        {
            const float x0 = m.portLo + (m.portHi - m.portLo) * float(j) / float(m.portPoints - 1);
            const float i = x0 < m.portCutIn ? 0.0f : TK::diodeCurrent(0, x0 / m.portDivisor);
            x.push_back(x0 - k * i);
            y.push_back(i);
        }
        below = slopeBelow / (1.0f - slopeBelow * k);
        above = slopeAbove / (1.0f - slopeAbove * k);
    }

    // Step 6: the end lines at or beyond the end points, else the interval found by halving.
    float at(float r) const
    {
        const size_t last = x.size() - 1;
        if (r <= x[0]) return y[0] + below * (r - x[0]);
        if (r >= x[last]) return y[last] + above * (r - x[last]);
        size_t lo = 0, hi = last;
        while (hi - lo > 1)
        {
            const size_t mid = (lo + hi) / 2;
            if (x[mid] > r)
                hi = mid;
            else
                lo = mid;
        }
        return y[lo] + (r - x[lo]) / (x[lo + 1] - x[lo]) * (y[lo + 1] - y[lo]);
    }
};

// The discrete rows at rate R from the continuous network, in double: M = (2R I - A)^-1, Ad = M (2R I + A),
// Pd = M P, bd = M b, k = c.bd + d (P the inputs' columns, b the diode's).
template <int N> struct DiscreteRows
{
    std::array<std::array<double, N>, N> Ad{};
    std::array<std::array<double, 3>, N> Pd{};
    std::array<double, N> bd{};
    double k = 0.0;

    DiscreteRows(const SupplyPortStateSpaceFilter<N>& net, double rate)
    {
        std::array<std::array<double, 2 * N>, N> m{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
            {
                m[r][c] = (r == c ? 2.0 * rate : 0.0) - net.A[r][c];
                m[r][N + c] = r == c ? 1.0 : 0.0;
            }
        for (int p = 0; p < N; ++p) // Gauss-Jordan with row pivoting on [2R I - A | I]
        {
            int best = p;
            for (int r = p + 1; r < N; ++r)
                if (std::fabs(m[r][p]) > std::fabs(m[best][p])) best = r;
            std::swap(m[p], m[best]);
            const double pivot = m[p][p];
            for (double& v : m[p])
                v /= pivot;
            for (int r = 0; r < N; ++r)
                if (r != p)
                {
                    const double f = m[r][p];
                    for (int c = 0; c < 2 * N; ++c)
                        m[r][c] -= f * m[p][c];
                }
        }
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
            {
                const double inverse = m[r][N + j];
                for (int c = 0; c < N; ++c)
                    Ad[r][c] += inverse * ((j == c ? 2.0 * rate : 0.0) + net.A[j][c]);
                for (int c = 0; c < 3; ++c)
                    Pd[r][c] += inverse * net.B[j][c];
                bd[r] += inverse * net.P[j];
            }
        k = net.K0;
        for (int r = 0; r < N; ++r)
            k += net.Cp[r] * bd[r];
    }
};

// The circuit step of the definition, in plain floats, on the network's discrete rows.
template <int N> struct LiteralStep
{
    const SupplyPortStateSpaceFilter<N>& net;
    const SolvedNonlinearityTable& tubes;
    DiodeTable diodes;
    std::array<int, 2> tableStates;
    int summedState;
    float o2Weight, supply, g1, g2;
    std::array<float, 4> x, w; // state and the previous port vector
    float ip;
    float previousO2 = 0.0f;

    LiteralStep(const FlexiPowerAmpStage<N>& stage, const FlexiPowerAmpMember& m)
        : net(stage.supplyNetwork()), tubes(stage.tubeTable()), diodes(m, stage.supplyNetwork().K),
          tableStates(m.tableStates), summedState(m.summedState), o2Weight(m.previousO2Weight),
          supply(m.supplyVoltage), g1(m.currentGainA), g2(m.currentGainB),
          x(net.X), w(net.previousU), ip(net.portCurrent)
    {
    }

    // The block's first sample takes the previous o2 as 0.
    void startBlock() { previousO2 = 0.0f; }

    // Step 1: s1 = x[a], s2 = x[b] or s2 = x[b] + x[c] + (weight g2) o2'.
    std::array<float, 2> tableInputs() const
    {
        const float s2 = x[size_t(tableStates[1])];
        return {x[size_t(tableStates[0])],
                summedState < 0 ? s2 : s2 + x[size_t(summedState)] + (o2Weight * g2) * previousO2};
    }

    float tubeOutput(float u) const
    {
        const auto [s1, s2] = tableInputs();
        float o[3];
        tubes.lookup(u, s1, s2, o);
        return o[0];
    }

    // One sample of drive u; returns o0.
    float step(float u)
    {
        const auto [s1, s2] = tableInputs();                                        // 1
        float o[3];
        tubes.lookup(u, s1, s2, o);                                                  // 2
        previousO2 = o[2];
        const std::array<float, 3> v = {supply, g1 * o[1], g2 * o[2]};              // 3
        std::array<float, 4> z{};                                                    // 4
        for (int r = 0; r < N; ++r)
        {
            float sum = 0.0f;
            for (int c = 0; c < N; ++c)
                sum += net.Ad[r][c] * x[size_t(c)];
            for (int c = 0; c < 3; ++c)
                sum += net.Bd[r][c] * (v[size_t(c)] + w[size_t(c)]);
            z[size_t(r)] = sum + net.W[r] * ip;
        }
        float predicted = 0.0f;                                                      // 5
        for (int r = 0; r < N; ++r)
            predicted += net.Cp[r] * z[size_t(r)];
        for (int c = 0; c < 3; ++c)
            predicted += net.Dp[c] * v[size_t(c)];
        const float i = diodes.at(predicted);                                        // 6
        for (int r = 0; r < N; ++r)                                                  // 7
            x[size_t(r)] = z[size_t(r)] + net.W[r] * i;
        w = {v[0], v[1], v[2], 0.0f};
        ip = i;
        return o[0];
    }
};

std::vector<float> drive(int n, float amplitude)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
        x[size_t(t)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 110.0f * float(t) / fs) *
                       std::min(1.0f, float(t) / 2000.0f);
    return x;
}

// The two forms sum the same products in other orders and so round differently at every sample, and the
// supply, whose slowest mode lasts seconds, keeps summing those differences. The bound is what no one
// hears: 2^-13 of the largest node voltage (-78 dB of sag). The diode current follows the predicted
// voltage at most with the sheared table's steepest slope, 1/|k|.
template <int N> float nodeBound(const LiteralStep<N>& step)
{
    float largest = 0.0f;
    for (int r = 0; r < N; ++r)
        largest = std::max(largest, std::fabs(step.x[size_t(r)]));
    return largest * 0x1p-13f;
}

template <int N> void expectStepMatches(const FlexiPowerAmpMember& m, bool oversampling, float amplitude)
{
    FlexiPowerAmpStage<N> stage(m);
    stage.prepare();
    stage.setSampleRate(fs);
    stage.setMaxBlockSize(block);
    stage.setOversampling(oversampling);
    stage.reset();
    LiteralStep<N> literal(stage, m);
    const float rest = literal.tubeOutput(0.0f);
    TK::HalfbandState up{}, down{};
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
    std::vector<float> x = drive(4800, amplitude);
    const std::vector<float> in = x;
    float largestDiode = 0.0f;
    for (size_t at = 0; at < x.size(); at += block)
    {
        stage.process(x.data() + at, block);
        std::array<float, 2 * block> steps;
        int count = block;
        if (oversampling)
            TK::halfbandUpsample2x(up, in.data() + at, steps.data(), count);
        else
            std::copy_n(in.data() + at, block, steps.data());
        // The framework takes the tubes' output at rest off every step.
        literal.startBlock();
        for (int t = 0; t < count; ++t)
            steps[size_t(t)] = literal.step(steps[size_t(t)]) - rest;
        std::array<float, block> out;
        if (oversampling)
            TK::halfbandDownsample2x(down, steps.data(), out.data(), count);
        else
            std::copy_n(steps.data(), block, out.data());
        const float bound = nodeBound(literal);
        for (int r = 0; r < N; ++r)
            ASSERT_NEAR(stage.supplyNetwork().X[size_t(r)], literal.x[size_t(r)], bound) << "state " << r << " at " << at;
        ASSERT_NEAR(stage.supplyNetwork().portCurrent, literal.ip, bound / std::fabs(stage.supplyNetwork().K)) << at;
        for (int t = 0; t < block; ++t)
            ASSERT_NEAR(x[at + size_t(t)], out[size_t(t)], 1e-3f * std::fabs(out[size_t(t)]) + 1e-4f)
                << "output at " << at + size_t(t);
        largestDiode = std::max(largestDiode, std::fabs(literal.ip));
    }
    EXPECT_GT(largestDiode, 0.0f); // the supply diodes conducted
}
} // namespace

TEST(PowerStageCircuitStep, DiscreteRowsAreTheTrapezoidalRuleOfTheSupplyNetwork)
{
    const auto check = [](const auto& stage, double rate)
    {
        const auto& net = stage.supplyNetwork();
        constexpr int n = std::remove_cvref_t<decltype(net)>::states;
        const DiscreteRows<n> rows(net, rate);
        // Float Gauss-Jordan against double: a few roundings of each entry's largest products.
        const auto near = [](float got, double want) { EXPECT_NEAR(got, want, 1e-5 * std::fabs(want) + 1e-9); };
        for (int r = 0; r < n; ++r)
        {
            for (int c = 0; c < n; ++c)
                near(net.Ad[r][c], rows.Ad[r][c]);
            for (int c = 0; c < 3; ++c)
                near(net.Bd[r][c], rows.Pd[r][c]);
            near(net.W[r], rows.bd[r]);
        }
        near(net.K, rows.k);
    };
    for (const bool oversampling : {false, true})
    {
        FlexiPowerAmpStage<2> two(twoStates);
        FlexiPowerAmpStage<3> three(threeStates);
        for (FlexiAmpVN3::PowerAmp* s : {static_cast<FlexiAmpVN3::PowerAmp*>(&two), static_cast<FlexiAmpVN3::PowerAmp*>(&three)})
        {
            s->prepare();
            s->setSampleRate(fs);
            s->setOversampling(oversampling);
        }
        check(two, oversampling ? 2.0 * fs : fs);
        check(three, oversampling ? 2.0 * fs : fs);
    }
}

TEST(PowerStageCircuitStep, SupplyDiodeTableIsTheSeriesFoldedDiodeCurve)
{
    FlexiPowerAmpStage<2> stage(twoStates);
    stage.prepare();
    stage.setSampleRate(fs);
    const float k = stage.supplyNetwork().K;
    const TK::BreakpointTable& built = stage.supplyDiodeTable();
    // The stage's table: the diode pair's current at half the voltage, sheared by k, flat beyond its ends.
    const DiodeTable rule(twoStates, k);
    // The uniform abscissas are formed in another order: a rounding of the range's ends apart.
    const float spacing = 2.0f * FLT_EPSILON * std::max(std::fabs(twoStates.portLo), std::fabs(twoStates.portHi));
    ASSERT_EQ(built.count, int(rule.x.size()));
    for (int j = 0; j < built.count; ++j)
    {
        EXPECT_FLOAT_EQ(built.entries[size_t(j)].y, rule.y[size_t(j)]) << j;
        EXPECT_NEAR(built.entries[size_t(j)].x, rule.x[size_t(j)], spacing) << j;
    }
    // The shear on a table with end slopes, and reads inside, at the points, beyond both ends and at
    // NaN-free extremes: the same values as the rule's halving search and interpolation.
    std::vector<float> values(rule.y.begin(), rule.y.end());
    TK::BreakpointTable sloped;
    sloped.setUniformValues(values.data(), int(values.size()), twoStates.portLo, twoStates.portHi, 0.01f, 0.3f);
    sloped.applySeriesResistance(k);
    const DiodeTable slopedRule(twoStates, k, 0.01f, 0.3f);
    EXPECT_FLOAT_EQ(sloped.slopeBelow, slopedRule.below);
    EXPECT_FLOAT_EQ(sloped.slopeAbove, slopedRule.above);
    const float lo = slopedRule.x.front(), hi = slopedRule.x.back();
    for (int t = -200; t <= 1200; ++t)
    {
        const float r = lo + (hi - lo) * float(t) / 1000.0f;
        const float want = slopedRule.at(r);
        // The table keeps each cell's slope, the rule divides by the cell's width: a rounding apart.
        EXPECT_NEAR(sloped.lookup(r), want, 4.0f * FLT_EPSILON * (std::fabs(want) + 1e-3f)) << r;
    }
}

TEST(PowerStageCircuitStep, FrameworkStepFollowsTheSevenSteps)
{
    for (const bool oversampling : {false, true})
        for (const float amplitude : {0.3f, 3.0f, 30.0f})
        {
            SCOPED_TRACE(testing::Message() << "oversampling " << oversampling << " drive " << amplitude);
            expectStepMatches<2>(twoStates, oversampling, amplitude);
            expectStepMatches<3>(threeStates, oversampling, amplitude);
            expectStepMatches<3>(summedStates, oversampling, amplitude);
        }
}

namespace
{
template <int N> void start(FlexiPowerAmpStage<N>& stage, bool oversampling)
{
    stage.prepare();
    stage.setSampleRate(fs);
    stage.setMaxBlockSize(block);
    stage.setOversampling(oversampling);
}

// A tenth of a second of heavy drive, which moves the supply far from rest.
template <int N> void play(FlexiPowerAmpStage<N>& stage)
{
    std::vector<float> x = drive(4800, 30.0f);
    for (size_t at = 0; at < x.size(); at += block)
        stage.process(x.data() + at, block);
}

void expectAtGivenRest(const FlexiPowerAmpStage<3>& stage, const FlexiPowerAmpMember& m)
{
    const auto& net = stage.supplyNetwork();
    for (size_t r = 0; r < 3; ++r)
        EXPECT_EQ(net.X[r], m.initialState[r]) << "state " << r;
    EXPECT_EQ(net.previousU[0], m.supplyVoltage);
    for (size_t c = 1; c < 3; ++c)
        EXPECT_EQ(net.previousU[c], m.initialInput[c]) << "input " << c;
    EXPECT_EQ(net.portCurrent, m.initialPortCurrent);
}
} // namespace

TEST(PowerStageCircuitStep, EveryRedesignAndResetLoadTheGivenRestState)
{
    FlexiPowerAmpStage<3> stage(summedStates);
    start(stage, false);
    {
        SCOPED_TRACE("first design");
        expectAtGivenRest(stage, summedStates);
    }
    struct Change
    {
        const char* name;
        void (*apply)(FlexiPowerAmpStage<3>&);
    };
    const Change changes[] = {
        {"oversampling on", [](FlexiPowerAmpStage<3>& s) { s.setOversampling(true); }},
        {"a new rate", [](FlexiPowerAmpStage<3>& s) { s.setSampleRate(96000.0f); }},
        {"oversampling off", [](FlexiPowerAmpStage<3>& s) { s.setOversampling(false); }},
        {"reset", [](FlexiPowerAmpStage<3>& s) { s.reset(); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        play(stage);
        ASSERT_NE(stage.supplyNetwork().X[0], summedStates.initialState[0]);
        change.apply(stage);
        expectAtGivenRest(stage, summedStates);
    }
    // The given state is no rest of these tubes: settled, the first capacitor ends volts away from it.
    FlexiPowerAmpStage<3> settled(summedSettled);
    start(settled, false);
    EXPECT_GT(std::fabs(settled.supplyNetwork().X[0] - summedStates.initialState[0]), 1.0f);
}

TEST(PowerStageCircuitStep, ResetKeepsTheSupplyAndTheHalfBandStatesWhereTheMemberSaysSo)
{
    const FlexiPowerAmpMember& m = summedKeptOverReset;
    FlexiPowerAmpStage<3> kept(m), twin(m);
    for (FlexiPowerAmpStage<3>* s : {&kept, &twin})
    {
        start(*s, true);
        play(*s);
    }
    kept.reset();
    // The supply runs on as if no reset came: half-band states cleared would change the steps' drive.
    std::vector<float> a = drive(block, 30.0f), b = a;
    kept.process(a.data(), block);
    twin.process(b.data(), block);
    for (size_t r = 0; r < 3; ++r)
        EXPECT_EQ(kept.supplyNetwork().X[r], twin.supplyNetwork().X[r]) << "state " << r;
    EXPECT_NE(kept.supplyNetwork().X[0], m.initialState[0]);
}
