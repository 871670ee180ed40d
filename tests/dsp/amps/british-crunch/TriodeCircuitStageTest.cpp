#include "dsp/amps/british-crunch/TriodeCircuitStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using QN::ZRB::FX::VN3::TriodeCircuitStage;
using QN::ZRB::FX::VN3::TriodePortAxes;
using QN::ZRB::FX::VN3::TriodePortTable;
using QN::ZRB::FX::VN3::TriodeSolver;

namespace
{
constexpr double fs = 48000.0;
constexpr double supply = 280.0;

// A stage's DC operating point: the states, the previous inputs and the currents [Ig, Ip].
struct Rest
{
    std::array<double, 4> x;
    std::array<double, 2> uPrev, i;
};

// A preamp's second triode stage with its coupling from the stage before, in its two settings: a
// 220 kOhm resistor to the previous stage's plate, or that resistor open (1 GOhm).
struct SecondStage
{
    double channelResistor;
    Rest rest;
};
const SecondStage clean{220e3,
                        {{-2.76836886748e-11, 271.927120182, 271.934183631, -183.650598444},
                         {183.643534996, 280.0},
                         {3.917003255e-08, 8.07287981791e-05}}};
const SecondStage lead{1e9,
                       {{7.95508103835e-12, 272.001281528, 272.04041243, -183.682737614},
                        {183.643606712, 280.0},
                        {3.917003255e-08, 7.99871847166e-05}}};

using Stage = TriodeCircuitStage<4>;
using ExtrapolatedStage = TriodeCircuitStage<4, true>;

template <typename S> void writeSecondStage(S& stage, double channelResistor)
{
    auto& c = stage.circuit;
    c.clearSystem();
    const double a0[4][4] = {{-16157.962604771116, 13127.659574468085, -3127.659574468085, -2127.659574468085},
                             {596.7117988394584, -596.7117988394584, 142.16634429400386, 96.71179883945841},
                             {-1563829.7872340425, 1563829.7872340425, -1563829.7872340425, -1063829.7872340425},
                             {-96.71179883945841, 96.71179883945841, -96.71179883945841, -96.71179883945841}};
    const double a1[4][3] = {{-1e9, 1e9, -1e9},
                             {45454545.45454545, -45454545.45454545, 45454545.45454545},
                             {-5e11, 5e11, -5e11},
                             {0.0, 0.0, 0.0}};
    const double bu[4][2] = {{-2127.659574468085, -10000.0},
                             {96.71179883945841, 454.54545454545456},
                             {-1063829.7872340425, 0.0},
                             {-96.71179883945841, 0.0}};
    const double ci[4][2] = {{1e9, 1e9}, {-45454545.45454545, -45454545.45454545}, {5e11, 0.0}, {0.0, 0.0}};
    const double g = 1.0 / channelResistor;
    for (int r = 0; r < 4; ++r)
    {
        for (int k = 0; k < 4; ++k)
            c.a(r, k) = a0[r][k] + (k < 3 ? g * a1[r][k] : 0.0);
        for (int k = 0; k < 2; ++k)
        {
            c.b(r, k) = bu[r][k];
            c.c(r, k) = ci[r][k];
        }
    }
    const double dv[2][4] = {{-1.0, 1.0, -1.0, 0.0}, {-1.0, 1.0, 0.0, 0.0}};
    for (int p = 0; p < 2; ++p)
    {
        for (int k = 0; k < 4; ++k)
            c.d(p, k) = dv[p][k];
        for (int k = 0; k < 2; ++k)
            c.f(p, k) = -39000.0; // the cathode resistor both currents share
    }
    c.Co[0] = -1.0;
    c.Co[1] = 1.0;
}

template <typename S> void loadRest(S& stage, const Rest& r)
{
    stage.circuit.load({r.x[0], r.x[1], r.x[2], r.x[3]}, {r.uPrev[0], r.uPrev[1]}, {r.i[0], r.i[1]});
}

template <typename S = Stage> struct Prepared
{
    S stage;
    explicit Prepared(const SecondStage& s, double rate = fs)
    {
        stage.allocate();
        writeSecondStage(stage, s.channelResistor);
        stage.discretize(rate);
        loadRest(stage, s.rest);
    }
};

// The previous stage's plate at rest with a sine of `amplitude` volts on it.
std::vector<float> drive(const SecondStage& s, int n, double amplitude)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
        x[size_t(t)] = float(s.rest.uPrev[0] + amplitude * std::sin(2.0 * std::numbers::pi * 330.0 * t / fs));
    return x;
}

template <typename S> std::vector<float> run(S& stage, std::vector<float> x, int block)
{
    for (size_t at = 0; at < x.size(); at += size_t(block))
    {
        const int n = int(std::min(x.size() - at, size_t(block)));
        stage.process(x.data() + at, x.data() + at, n, supply);
    }
    return x;
}
} // namespace

// The solver's residual tolerance of 1e-8 A leaves the currents that far from the circuit's solution, and
// the node voltages that times the largest resistance a current meets (the 100 kOhm plate load): 1 mV.
TEST(TriodeCircuitStage, HoldsItsOperatingPointAtRestAndSettlesOntoItFromAnyStart)
{
    constexpr double voltageBound = 100e3 * TriodeSolver::residualTolerance;
    for (const SecondStage* s : {&clean, &lead})
    {
        Prepared<> p(*s);
        const auto at = [&](int k) { return p.stage.circuit.x[k]; };
        const std::vector<float> still = run(p.stage, drive(*s, int(fs) / 2, 0.0), 64);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(at(k), s->rest.x[size_t(k)], voltageBound) << s->channelResistor << " state " << k;
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(p.stage.circuit.i[k], s->rest.i[size_t(k)], TriodeSolver::residualTolerance);
        // The output is the plate against the coupling node, its DC level included.
        EXPECT_NEAR(still.back(), s->rest.x[1] - s->rest.x[0], voltageBound);

        // From no charge and no current the stage comes to the same point.
        p.stage.circuit.load({}, {0.0, supply}, {});
        run(p.stage, drive(*s, 2 * int(fs), 0.0), 256);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(at(k), s->rest.x[size_t(k)], voltageBound) << s->channelResistor << " state " << k;
    }
}

TEST(TriodeCircuitStage, OddBlocksAndOneBufferPlayAsWholeBlocks)
{
    const std::vector<float> x = drive(clean, 4096, 3.0);
    Prepared<> whole(clean);
    const std::vector<float> reference = run(whole.stage, x, 4096);
    // Separate buffers, in place: the same samples.
    Prepared<> apart(clean);
    std::vector<float> out(x.size());
    apart.stage.process(x.data(), out.data(), int(x.size()), supply);
    EXPECT_EQ(out, reference);
    // A run stores its state back as the node voltages, from which the next run takes its own form again:
    // split blocks differ from a whole one by the double rounding of that, far below a float's step.
    for (const int block : {1, 17, 333})
    {
        Prepared<> split(clean);
        const std::vector<float> y = run(split.stage, x, block);
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_NEAR(y[t], reference[t], 2.0f * (std::nextafter(300.0f, 1e9f) - 300.0f))
                << block << " at " << t;
    }
}

// A state the owner loads is the one the stage plays on from, even when its currents and last input are
// those the stage already holds (a rest loaded into a stage resting there).
TEST(TriodeCircuitStage, PlaysOnFromAStateLoadedIntoIt)
{
    const std::vector<float> x = drive(clean, 512, 1.0);
    Prepared<> played(clean);
    run(played.stage, x, 64);
    auto& c = played.stage.circuit;
    const std::array<double, 2> currents{c.i[0], c.i[1]};
    const double input = c.uPrev[0];
    const std::array<double, 4> state{clean.rest.x[0], clean.rest.x[1] + 2.0, clean.rest.x[2], clean.rest.x[3]};
    c.load({state[0], state[1], state[2], state[3]}, {input, supply}, {currents[0], currents[1]});
    Prepared<> fresh(clean);
    fresh.stage.circuit.load({state[0], state[1], state[2], state[3]}, {input, supply}, {currents[0], currents[1]});
    EXPECT_EQ(run(played.stage, x, 64), run(fresh.stage, x, 64));
}

TEST(TriodeCircuitStage, StaysFiniteAndWithinItsRailsAtExtremeDrive)
{
    for (const double amplitude : {50.0, 1e3, 1e5})
    {
        Prepared<> p(lead);
        const std::vector<float> y = run(p.stage, drive(lead, int(fs) / 4, amplitude), 256);
        for (const float v : y)
        {
            ASSERT_TRUE(std::isfinite(v)) << amplitude;
            // A passive network around a valve: no node goes beyond the supply plus the input's swing.
            ASSERT_LE(std::fabs(v), supply + lead.rest.uPrev[0] + amplitude) << amplitude;
        }
        EXPECT_TRUE(p.stage.circuit.stateIsFinite());
    }
}

TEST(TriodeCircuitStage, RediscretisingAtTwiceTheRateKeepsTheCircuitAndItsState)
{
    Prepared<> p(clean);
    run(p.stage, drive(clean, 999, 2.0), 64);
    const auto copy = [](const double* block, int n) { return std::vector<double>(block, block + n); };
    const auto& c = p.stage.circuit;
    const auto a = copy(c.A, 16), bu = copy(c.B, 8), ci = copy(c.C, 8), dv = copy(c.D, 8), x = copy(c.x, 4),
               i = copy(c.i, 2), ad = copy(c.Ad, 16), cd = copy(c.Cd, 8), k = copy(c.K, 4);
    ASSERT_TRUE(p.stage.discretize(2.0 * fs));
    EXPECT_EQ(copy(c.A, 16), a);
    EXPECT_EQ(copy(c.B, 8), bu);
    EXPECT_EQ(copy(c.C, 8), ci);
    EXPECT_EQ(copy(c.D, 8), dv);
    EXPECT_EQ(copy(c.x, 4), x);
    EXPECT_EQ(copy(c.i, 2), i);
    EXPECT_NE(copy(c.Ad, 16), ad);
    EXPECT_NE(copy(c.Cd, 8), cd);
    EXPECT_NE(copy(c.K, 4), k);
}

// Starting each solve from the currents' extrapolation over the two samples before lands on the same
// solution within the solver's tolerance: the output stays within twice the 1 mV that tolerance leaves,
// across blocks and from a loaded rest.
TEST(TriodeCircuitStage, AnExtrapolatedStartPlaysWhatTheLastCurrentsStartPlays)
{
    constexpr double bound = 2.0 * 100e3 * TriodeSolver::residualTolerance;
    for (const double amplitude : {3.0, 50.0})
        for (const int block : {17, 64})
        {
            const std::vector<float> x = drive(lead, 4096, amplitude);
            Prepared<> plain(lead);
            Prepared<ExtrapolatedStage> extrapolated(lead);
            const std::vector<float> reference = run(plain.stage, x, block);
            const std::vector<float> y = run(extrapolated.stage, x, block);
            for (size_t t = 0; t < y.size(); ++t)
                ASSERT_NEAR(y[t], reference[t], bound) << amplitude << " V, block " << block << ", at " << t;
        }
}

namespace
{
// The second stage's table over its port voltages, from cut-off into grid current about its rest, read
// everywhere inside or, as a stage reads it, away from the rest.
constexpr TriodePortAxes secondStagePorts{-16.0, -8.0, 8.0, 24.0, 0.1, 0.5, 240.0, 290.0, 1.0, 0.0};
constexpr TriodePortAxes secondStagePortsAwayFromRest = []
{
    TriodePortAxes axes = secondStagePorts;
    axes.nearRest = 0.05;
    return axes;
}();
// A change of sound stays below -60 dB of the signal: 0.1 % of the 100 V a plate swings.
constexpr double portVoltageBound = 0.1;
} // namespace

// Between its nodes (every cell's centre among the points, where straight interpolation departs most) the
// table's currents move the port voltages v = p + K i by less than the bound from the solved currents, over
// both settings and the rates the stage runs at; outside the grid it leaves the currents to the solve.
TEST(TriodePortTable, ReadsTheSolvedCurrentsBetweenItsNodes)
{
    for (const SecondStage* s : {&clean, &lead})
        for (const double rate : {88200.0, 96000.0, 192000.0})
        {
            Prepared<> p(*s, rate);
            TriodePortTable table;
            table.allocate(secondStagePorts);
            p.stage.tabulate(table, s->rest.x, s->rest.uPrev, s->rest.i);
            const double* k = p.stage.circuit.K;
            std::array<double, 2> solved{3.9e-8, 1e-3};
            double worst = 0.0;
            for (double vpk = 240.5; vpk < 290.0; vpk += 3.0)
                for (double vgk = -15.975; vgk < 24.0; vgk += 0.025)
                {
                    const std::array<double, 2> at{vgk, vpk};
                    for (int round = 0; round < 20; ++round)
                        if (p.stage.solver.solve(at, {k[0], k[1], k[2], k[3]}, solved, p.stage.gridOffset) ==
                            0)
                            break;
                    std::array<double, 2> read{};
                    ASSERT_TRUE(table.read(at, read));
                    const double d0 = read[0] - solved[0], d1 = read[1] - solved[1];
                    worst =
                        std::max({worst, std::fabs(k[0] * d0 + k[1] * d1), std::fabs(k[2] * d0 + k[3] * d1)});
                }
            EXPECT_LT(worst, portVoltageBound) << s->channelResistor << " at " << rate;
            std::array<double, 2> untouched{1.0, 2.0};
            for (const std::array<double, 2> outside : {std::array{-16.5, 260.0}, std::array{24.5, 260.0},
                                                        std::array{0.0, 239.0}, std::array{0.0, 291.0}})
            {
                EXPECT_FALSE(table.read(outside, untouched));
                EXPECT_EQ(untouched, (std::array{1.0, 2.0}));
            }
        }
}

// A stage reading its table plays what its Newton solve plays, within the bound, from small signals to
// drives far outside the table (where it solves); a signal that keeps it near its rest plays exactly as
// the solve plays it; a table built for another coupling is left unread.
TEST(TriodePortTable, AStageReadingItPlaysWhatItsSolvePlays)
{
    for (const SecondStage* s : {&clean, &lead})
    {
        Prepared<> sample(*s);
        TriodePortTable table;
        table.allocate(secondStagePortsAwayFromRest);
        sample.stage.tabulate(table, s->rest.x, s->rest.uPrev, s->rest.i);
        for (const double amplitude : {0.3, 3.0, 50.0, 1e3})
        {
            const std::vector<float> x = drive(*s, 4096, amplitude);
            Prepared<> solved(*s), read(*s);
            read.stage.ports = &table;
            const std::vector<float> reference = run(solved.stage, x, 64), y = run(read.stage, x, 64);
            for (size_t t = 0; t < y.size(); ++t)
                ASSERT_NEAR(y[t], reference[t], portVoltageBound)
                    << s->channelResistor << ", " << amplitude << " V at " << t;
        }
        {
            const std::vector<float> x = drive(*s, 4096, 1e-3);
            Prepared<> solved(*s), read(*s);
            read.stage.ports = &table;
            EXPECT_EQ(run(read.stage, x, 64), run(solved.stage, x, 64)) << s->channelResistor;
        }
        const SecondStage& other = s == &clean ? lead : clean;
        const std::vector<float> x = drive(other, 4096, 3.0);
        Prepared<> solved(other), unread(other);
        unread.stage.ports = &table;
        EXPECT_EQ(run(unread.stage, x, 64), run(solved.stage, x, 64));
    }
}
