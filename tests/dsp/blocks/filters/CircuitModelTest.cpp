#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/DiodeCurrent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
constexpr double rate = 48000.0;

// An RC low-pass from a source u through R into C, with a type-3 diode pair across C:
// dx/dt = (u - x)/(R C) - i/C, the diodes see v = x.
constexpr double resistance = 10e3;
constexpr double capacitance = 10e-9;

template <typename Model> void writeClipper(Model& m)
{
    m.clearSystem();
    m.a(0, 0) = -1.0 / (resistance * capacitance);
    m.b(0, 0) = 1.0 / (resistance * capacitance);
    m.c(0, 0) = -1.0 / capacitance;
    m.d(0, 0) = 1.0;
    m.Co[0] = 1.0;
}

double pairCurrent(double v)
{
    return TK::diodeCurrent(3, float(v)) - TK::diodeCurrent(3, float(-v));
}
} // namespace

// The trapezoidal step of a linear RC section against its recurrence written out.
TEST(CircuitModel, LinearStepFollowsTheTrapezoidalRecurrence)
{
    TK::CircuitModel<1, 1, 1, 1> m;
    m.allocate();
    writeClipper(m);
    m.c(0, 0) = 0.0;
    ASSERT_TRUE(m.discretize(rate));
    const double a = 1.0 / (resistance * capacitance);
    double x = 0.0, uPrev = 0.0;
    for (int n = 0; n < 200; ++n)
    {
        const double u = std::sin(2.0 * std::numbers::pi * 3000.0 * n / rate);
        x = ((2.0 * rate - a) * x + a * (u + uPrev)) / (2.0 * rate + a);
        uPrev = u;
        auto stepper = m.stepper();
        std::array<double, 1> z, p;
        stepper.predict({u}, z, p);
        EXPECT_NEAR(stepper.complete(z, {u}), x, 1e-12) << n;
        m.keep(stepper);
    }
}

// The sheared table returns the current that solves v = p + K i(v) at once; checked against bisection.
TEST(CircuitModel, ShearedTableSolvesThePortEquation)
{
    TK::CircuitModel<1, 1, 1, 1> m;
    m.allocate();
    writeClipper(m);
    ASSERT_TRUE(m.discretize(rate));
    const double k = m.k(0, 0);
    EXPECT_LT(k, 0.0);
    TK::BreakpointTable table;
    table.allocateUniform(1999, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(table, 3, 0.0f, 0.0f);
    table.applySeriesResistance(float(k));
    for (double p : {-3.0, -0.8, -0.3, 0.0, 0.2, 0.5, 0.9, 4.0})
    {
        double lo = -1.0, hi = 1.0; // v - p - K i(v) rises with v
        for (int it = 0; it < 100; ++it)
        {
            const double v = 0.5 * (lo + hi);
            (v - p - k * pairCurrent(v) > 0.0 ? hi : lo) = v;
        }
        const double expected = pairCurrent(0.5 * (lo + hi));
        EXPECT_NEAR(table.lookup(float(p)), expected, 1e-3 * std::abs(expected) + 1e-9) << p;
    }
    // Beyond both ends of the sheared table the current of that end (end slopes 0).
    EXPECT_FLOAT_EQ(table.lookup(1e4f), table.entries[1998].y);
    EXPECT_FLOAT_EQ(table.lookup(-1e4f), table.entries[0].y);
}

// Runs of the diode clipper in blocks of any length follow the trapezoidal step written out on the
// discrete matrices (z = Ad x + Bd (u + uPrev) + Cd i, p = D z, i from the table, x = z + Cd i), and a
// run of no samples leaves the state exactly as it was.
TEST(CircuitModel, RunsFollowTheStepWrittenOut)
{
    TK::CircuitModel<1, 1, 1, 1> m;
    m.allocate();
    writeClipper(m);
    ASSERT_TRUE(m.discretize(rate));
    TK::BreakpointTable table;
    table.allocateUniform(1999, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(table, 3, 0.0f, 0.0f);
    table.applySeriesResistance(float(m.k(0, 0)));
    const auto currentAt = [&table](double p) { return double(table.lookup(float(p))); };
    const auto inputsOf = [](float s) { return std::array<double, 1>{double(s)}; };
    double x = 0.0, uPrev = 0.0, i = 0.0;
    int n = 0;
    for (const int block : {0, 1, 17, 0, 333})
    {
        std::vector<float> samples(static_cast<size_t>(block));
        for (float& s : samples)
            s = float(3.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * n++ / rate));
        std::vector<float> expected(samples);
        for (float& s : expected)
        {
            const double z = m.Ad[0] * x + m.Bd[0] * (double(s) + uPrev) + m.Cd[0] * i;
            i = currentAt(z);
            x = z + m.Cd[0] * i;
            uPrev = s;
            s = float(x);
        }
        const double kept = m.x[0];
        m.run(samples.data(), block, inputsOf, currentAt);
        if (block == 0)
        {
            EXPECT_EQ(m.x[0], kept);
        }
        for (size_t t = 0; t < samples.size(); ++t)
            EXPECT_NEAR(samples[t], expected[t], 1e-6) << block << " " << t;
        EXPECT_NEAR(m.x[0], x, 1e-9);
        EXPECT_EQ(m.i[0], i);
    }
}

// Inputs flagged as fixed (here a bias beside the signal) are summed once into a constant per row: the
// run plays as the one that adds them every sample, to rounding, and keeps their values as the
// previous inputs.
TEST(CircuitModel, FixedInputsPlayAsTheOnesAddedEverySample)
{
    constexpr double bias = 0.3;
    TK::CircuitModel<1, 2, 1, 1> folded, added;
    for (auto* m : {&folded, &added})
    {
        m->allocate();
        writeClipper(*m);
        m->b(0, 1) = 0.5 / (resistance * capacitance);
        m->e(0, 1) = 0.25;
        m->Do[1] = 0.125;
        ASSERT_TRUE(m->discretize(rate));
        m->load({0.1}, {0.0, bias}, {0.0});
    }
    TK::BreakpointTable table;
    table.allocateUniform(1999, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(table, 3, 0.0f, 0.0f);
    table.applySeriesResistance(float(folded.k(0, 0)));
    const auto currentAt = [&table](double p) { return double(table.lookup(float(p))); };
    const auto inputsOf = [](float s) { return std::array<double, 2>{double(s), bias}; };
    std::vector<float> a(500);
    for (size_t t = 0; t < a.size(); ++t)
        a[t] = float(2.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * double(t) / rate));
    std::vector<float> b(a);
    folded.run<0b10>(a.data(), int(a.size()), inputsOf, currentAt, {0.0, bias});
    added.run(b.data(), int(b.size()), inputsOf, currentAt);
    for (size_t t = 0; t < a.size(); ++t)
        ASSERT_NEAR(a[t], b[t], 1e-6f) << t;
    EXPECT_NEAR(folded.x[0], added.x[0], 1e-12);
    EXPECT_EQ(folded.uPrev[1], bias);
}

// A singular 2r I - A keeps the previous discrete matrices instead of dividing by zero.
TEST(CircuitModel, SingularSystemKeepsThePreviousMatrices)
{
    TK::CircuitModel<2, 1, 1, 1> m;
    m.allocate();
    m.a(0, 0) = -1000.0;
    m.a(1, 1) = -500.0;
    m.b(0, 0) = 1000.0;
    m.c(1, 0) = 1.0;
    m.d(0, 1) = 1.0;
    ASSERT_TRUE(m.discretize(rate));
    const double ad = m.Ad[0], k = m.K[0];
    m.a(0, 0) = 2.0 * rate; // 2r - A = 0 in the first row
    EXPECT_FALSE(m.discretize(rate));
    m.a(0, 0) = std::nan("");
    EXPECT_FALSE(m.discretize(rate));
    EXPECT_EQ(m.Ad[0], ad);
    EXPECT_EQ(m.K[0], k);
    // Discretising the same system twice gives the same matrices exactly.
    m.a(0, 0) = -1000.0;
    ASSERT_TRUE(m.discretize(rate));
    const double first[] = {m.Ad[0], m.Ad[3], m.Bd[0], m.Cd[1], m.K[0]};
    ASSERT_TRUE(m.discretize(rate));
    const double second[] = {m.Ad[0], m.Ad[3], m.Bd[0], m.Cd[1], m.K[0]};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(first[j], second[j]);
    EXPECT_EQ(m.CdT[1], m.Cd[1]);
}

TEST(CircuitModel, LoadAndReleaseLifeCycle)
{
    TK::CircuitModel<3, 2, 2, 2> m;
    m.release(); // holds nothing: harmless
    m.allocate();
    EXPECT_TRUE(m.isReady());
    m.load({1.0, 2.0}, {4.5, 0.0}, {1e-9, 2e-9}, {0.5});
    EXPECT_EQ(m.x[1], 2.0);
    EXPECT_EQ(m.x[2], 0.0);
    EXPECT_EQ(m.portValues[1], 0.0);
    EXPECT_TRUE(m.stateIsFinite());
    m.i[1] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(m.stateIsFinite());
    m.release();
    EXPECT_FALSE(m.isReady());
    EXPECT_EQ(m.A, nullptr);
    m.release();
}

// An 11-state RC ladder (source, 11 equal sections, a load of the same resistance to ground): with no
// port current a constant input settles to the resistive divider, node k at u (11 - k) / 12.
TEST(CircuitModel, ElevenStateLadderSettlesToItsDivider)
{
    constexpr int n = 11;
    TK::CircuitModel<n, 4, 5, 6> m;
    m.allocate();
    const double g = 1.0 / (resistance * capacitance);
    for (int k = 0; k < n; ++k)
    {
        m.a(k, k) = -2.0 * g;
        if (k > 0) m.a(k, k - 1) = g;
        if (k + 1 < n) m.a(k, k + 1) = g;
    }
    m.b(0, 0) = g;
    m.Co[n - 1] = 1.0;
    ASSERT_TRUE(m.discretize(rate));
    auto stepper = m.stepper();
    std::array<double, n> next;
    std::array<double, 6> p;
    double y = 0.0;
    for (int t = 0; t < 20000; ++t)
    {
        stepper.predict({1.0, 0.0, 0.0, 0.0}, next, p);
        y = stepper.complete(next, {1.0, 0.0, 0.0, 0.0});
    }
    m.keep(stepper);
    EXPECT_NEAR(y, 1.0 / 12.0, 1e-9);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(m.x[k], (11.0 - k) / 12.0, 1e-9) << k;
}
