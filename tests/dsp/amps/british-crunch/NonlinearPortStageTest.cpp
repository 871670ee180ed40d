#include "dsp/amps/framework/NonlinearPortStage.h"

#include "dsp/amps/british-crunch/FusedPortRun.h"
#include "dsp/amps/british-crunch/GridDiodeCurve.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{

// One network of the Brit kernels with its port table, the rate it runs at, its drive and the largest
// voltage in it (the scale of its float rounding).
template <int N, int K> struct PortCase
{
    const char* name;
    typename NonlinearPortStage<N, K>::Network network;
    typename NonlinearPortStage<N, K>::OutputRow output;
    std::function<void(TK::BreakpointTable&)> fillTable;
    float rate;
    std::function<typename NonlinearPortStage<N, K>::Inputs(int)> drive;
    double level;
};

void gridTable(TK::BreakpointTable& t)
{
    t.allocateUniform(2001, 0.0f, 1.0f);
    fillGridDiodeCurve(t, 0.0f, 0.0f);
}

// The antiparallel pair of the clipping stages, with the end slopes that continue its last segment.
void antiparallelTable(TK::BreakpointTable& t)
{
    const auto pair = [](float v) { return TK::diodeCurrent(0, v) - TK::diodeCurrent(0, -v); };
    const float s = (pair(1.0f) - pair(0.998002f)) / 0.001998002f;
    t.allocateUniform(1001, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(t, 0, s, s);
}

float sine(int n, float amplitude, float hz, float rate)
{
    return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(n) / rate);
}

// A grid coupling stage of the push-pull section, driven 60 V about its -40 V bias, 4x at 48 kHz.
PortCase<1, 3> gridStage()
{
    PortCase<1, 3> c{"grid stage, 1 state, 3 inputs", {}, {}, gridTable, 192000.0f, {}, 100.0};
    c.network.A = {{{-162.040558f}}};
    c.network.B = {{{162.040558f, 0.0f, -162.040558f}}};
    c.network.c = {35648924.0f};
    c.network.d = {-0.784276307f};
    c.network.e = {0.784276307f, -1.0f, 0.215723619f};
    c.network.f = -55059.1953f;
    c.output = {{-0.784276307f}, {0.784276307f, 0.0f, 0.215723619f}, -53059.1953f};
    c.drive = [](int n) { return std::array<float, 3>{sine(n, 60.0f, 220.0f, 192000.0f), 0.0f, -40.0f}; };
    return c;
}

// The same stage with a junction that leaks below its start (a slope of 1 uA/V there), which its
// reads below the start must follow.
PortCase<1, 3> leakyGridStage()
{
    PortCase<1, 3> c = gridStage();
    c.name = "grid stage leaking below its start";
    c.fillTable = [](TK::BreakpointTable& t)
    {
        t.allocateUniform(2001, 0.0f, 1.0f);
        fillGridDiodeCurve(t, 1e-6f, 0.0f);
    };
    return c;
}

// The diode clipper of the valve preamp: 5.6 kOhm and 220 nF into a node of 100 pF and 1 MOhm.
PortCase<2, 1> clipper()
{
    PortCase<2, 1> c{"clipper, 2 states", {}, {}, antiparallelTable, 192000.0f, {}, 10.0};
    c.network.A = {{{-811.688293f, -811.688293f}, {-1785714.25f, -1795714.25f}}};
    c.network.B = {{{811.688293f}, {1785714.25f}}};
    c.network.c = {0.0f, -1e10f};
    c.network.d = {0.0f, 1.0f};
    c.output.state = {0.0f, 1.0f};
    c.drive = [](int n) { return std::array<float, 1>{sine(n, 8.0f, 440.0f, 192000.0f)}; };
    return c;
}

// The lead clipping stage (Lead Volume 0.9, Rythm on), at 48 kHz.
PortCase<3, 1> leadStage()
{
    const float a = std::pow(0.9f, 3.321928f), rl = 70000.0f, k0 = 220000.0f * rl;
    const float g = 4.84e10f * a * (a - 1.0f);
    const float a22 = -(g - 47000.0f * (220000.0f * a + rl) - k0) / (47000.0f * 1e-9f * (g - k0));
    PortCase<3, 1> c{"lead stage, 3 states", {}, {}, antiparallelTable, 48000.0f, {}, 10.0};
    c.network.A = {{{-66850.5391f, -29813.498f, -23640.6602f},
                    {-1166.61536f, -1166.61536f, -925.069397f},
                    {-21276.5977f, -21276.5977f, a22}}};
    c.network.B = {{{29813.498f}, {1166.61536f}, {21276.5977f}}};
    c.network.c = {0.0f, 0.0f, -1e9f};
    c.network.d = {0.0f, 0.0f, 1.0f};
    c.output.state = {0.0f, 0.0f, 1.0f};
    c.drive = [](int n) { return std::array<float, 1>{sine(n, 5.0f, 330.0f, 48000.0f)}; };
    return c;
}

// The clean clipping stage, at 96 kHz; its output's linear part is 0.316 x0. Its third state swings past
// 100 V.
PortCase<4, 1> cleanStage()
{
    PortCase<4, 1> c{"clean stage, 4 states", {}, {}, antiparallelTable, 96000.0f, {}, 200.0};
    c.network.A = {{{-10277.9258f, 0.0f, 2066.11572f, -2066.11572f},
                    {56.25f, -68.6666641f, 2.0f, 0.0f},
                    {-1187137.38f, 42553.1914f, -118770.32f, 54940.5312f},
                    {-206.611572f, 0.0f, 1173.72961f, -1173.72961f}}};
    c.network.B = {{{1420.45459f}, {123.75f}, {-2632978.75f}, {0.0f}}};
    c.network.c = {-454545440.0f, 0.0f, 0.0f, 0.0f};
    c.network.d = {1.0f, 0.0f, 0.0f, 0.0f};
    c.output.state = {0.316f, 0.0f, 0.0f, 0.0f};
    c.drive = [](int n) { return std::array<float, 1>{sine(n, 6.0f, 110.0f, 96000.0f)}; };
    return c;
}

template <int N, int K> void prepare(NonlinearPortStage<N, K>& stage, const PortCase<N, K>& c)
{
    stage.allocate();
    c.fillTable(stage.portTable());
    stage.setOutputRow(c.output);
    ASSERT_TRUE(stage.design(c.network, c.rate));
    stage.reset();
}

// The trapezoidal step of the same network in double precision, its port solved by bisection on the
// unfolded table (the same piecewise-linear element): i = T(h + k i).
template <int N, int K> struct ReferenceStep
{
    std::array<std::array<double, N>, N> ad{};
    std::array<std::array<double, K>, N> bd{};
    std::array<double, N> cd{};
    double k = 0.0;
    const typename NonlinearPortStage<N, K>::Network& net;
    const TK::BreakpointTable& table;

    ReferenceStep(const typename NonlinearPortStage<N, K>::Network& network, const TK::BreakpointTable& t,
                  double rate)
        : net(network), table(t)
    {
        std::array<double, N * N> m{};
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
                m[size_t(r * N + j)] = (r == j ? 2.0 * rate : 0.0) - network.A[size_t(r)][size_t(j)];
        EXPECT_TRUE((TK::invertMatrix<N, N>(m.data())));
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
            {
                const double mrj = m[size_t(r * N + j)];
                for (int c = 0; c < N; ++c)
                    ad[size_t(r)][size_t(c)] +=
                        mrj * ((j == c ? 2.0 * rate : 0.0) + network.A[size_t(j)][size_t(c)]);
                for (int i = 0; i < K; ++i)
                    bd[size_t(r)][size_t(i)] += mrj * network.B[size_t(j)][size_t(i)];
                cd[size_t(r)] += mrj * network.c[size_t(j)];
            }
        k = network.f;
        for (int r = 0; r < N; ++r)
            k += network.d[size_t(r)] * cd[size_t(r)];
    }

    double unfolded(double v) const
    {
        const auto* e = table.entries.get();
        const int last = table.lastIndex;
        if (v <= e[0].x0) return e[0].y + double(table.slopeBelow0) * (v - e[0].x0);
        if (v >= e[last].x0) return e[last].y + double(table.slopeAbove0) * (v - e[last].x0);
        int j = 0, top = last;
        while (top - j > 1)
            (e[(j + top) / 2].x0 > v ? top : j) = (j + top) / 2;
        const double t = (v - e[j].x0) / (double(e[j + 1].x0) - e[j].x0);
        return (1.0 - t) * e[j].y + t * e[j + 1].y;
    }

    // From state x, previous input up and current ip with input u: the new state, port voltage and current.
    void step(std::array<double, N>& x, const std::array<double, K>& up, double& ip,
              const std::array<double, K>& u, double& v) const
    {
        std::array<double, N> g{};
        double h = 0.0;
        for (int r = 0; r < N; ++r)
        {
            g[size_t(r)] = cd[size_t(r)] * ip;
            for (int j = 0; j < N; ++j)
                g[size_t(r)] += ad[size_t(r)][size_t(j)] * x[size_t(j)];
            for (int i = 0; i < K; ++i)
                g[size_t(r)] += bd[size_t(r)][size_t(i)] * (u[size_t(i)] + up[size_t(i)]);
            h += net.d[size_t(r)] * g[size_t(r)];
        }
        for (int i = 0; i < K; ++i)
            h += net.e[size_t(i)] * u[size_t(i)];
        // i - T(h + k i) rises with i (k < 0, T rising); the root lies between 0 and T(h).
        double lo = std::min(0.0, unfolded(h)), hi = std::max(0.0, unfolded(h));
        for (int pass = 0; pass < 100; ++pass)
        {
            const double mid = 0.5 * (lo + hi);
            (mid - unfolded(h + k * mid) > 0.0 ? hi : lo) = mid;
        }
        ip = 0.5 * (lo + hi);
        v = h + k * ip;
        for (int r = 0; r < N; ++r)
            x[size_t(r)] = g[size_t(r)] + cd[size_t(r)] * ip;
    }
};

// Each sample the stage, from whatever state it reached, takes the step the reference solve takes.
template <int N, int K> void expectReferenceSolve(const PortCase<N, K>& c)
{
    SCOPED_TRACE(c.name);
    NonlinearPortStage<N, K> stage;
    prepare(stage, c);
    const ReferenceStep<N, K> reference(c.network, stage.portTable(), c.rate);
    ASSERT_LT(reference.k, 0.0);
    EXPECT_NEAR(stage.seriesTerm(), reference.k, 1e-5 * std::abs(reference.k));

    // Float rounding of sums whose terms reach the network's largest voltage.
    const double tolerance = 1e-6 * c.level;
    std::array<double, K> up{};
    double peakCurrent = 0.0;
    for (int n = 0; n < int(c.rate / 50.0f); ++n)
    {
        const auto u = c.drive(n);
        std::array<double, N> x;
        for (int r = 0; r < N; ++r)
            x[size_t(r)] = stage.state(r);
        double ip = stage.portCurrent(), v = 0.0;
        std::array<double, K> ud;
        std::copy(u.begin(), u.end(), ud.begin());
        reference.step(x, up, ip, ud, v);
        up = ud;

        const float y = stage.step(u);
        double expected = c.output.current * ip;
        for (int r = 0; r < N; ++r)
        {
            ASSERT_NEAR(stage.state(r), x[size_t(r)], tolerance) << "sample " << n << " state " << r;
            expected += c.output.state[size_t(r)] * x[size_t(r)];
        }
        for (int i = 0; i < K; ++i)
            expected += c.output.input[size_t(i)] * ud[size_t(i)];
        ASSERT_NEAR(stage.portVoltage(), v, tolerance) << n;
        // The current to what it drops across the series term.
        ASSERT_NEAR(stage.portCurrent() * reference.k, ip * reference.k, tolerance) << n;
        ASSERT_NEAR(y, expected, tolerance) << n;
        peakCurrent = std::max(peakCurrent, std::abs(ip));
    }
    EXPECT_GT(peakCurrent * std::abs(reference.k), 0.1) << "the drive makes the port conduct";
}

TEST(NonlinearPortStage, EachStepEqualsAReferenceSolveOfTheSameNetwork)
{
    expectReferenceSolve(gridStage());
    expectReferenceSolve(clipper());
    expectReferenceSolve(leadStage());
    expectReferenceSolve(cleanStage());
}

template <int N, int K>
void expectSameState(const NonlinearPortStage<N, K>& stage, const NonlinearPortStage<N, K>& single)
{
    for (int r = 0; r < N; ++r)
        ASSERT_EQ(stage.state(r), single.state(r));
    ASSERT_EQ(stage.portVoltage(), single.portVoltage());
    ASSERT_EQ(stage.portCurrent(), single.portCurrent());
}

// A stepper run over blocks of any length gives exactly the stage's own steps and leaves its state. A
// fused run (the inputs after the first held, as the stage last took them) follows them to float
// rounding of sums whose terms reach the network's largest voltage, taken in another order: with the
// flat-below shortcut for the grid table, flat below its start, and without it for tables that slope
// there.
template <int N, int K> void expectStepperEqualsSteps(const PortCase<N, K>& c)
{
    SCOPED_TRACE(c.name);
    using Stage = NonlinearPortStage<N, K>;
    Stage single, blocked, fused;
    for (Stage* stage : {&single, &blocked, &fused})
        prepare(*stage, c);
    const double tolerance = 1e-5 * c.level;
    blocked.step(c.drive(0));
    fused.step(c.drive(0));
    single.step(c.drive(0));
    int n = 1;
    for (const int length : {1, 17, 333, 4, 1000})
    {
        auto st = blocked.stepper();
        FusedPortRun<N, K> run(fused);
        for (int end = n + length; n < end; ++n)
        {
            const auto u = c.drive(n);
            const float y = single.step(u);
            ASSERT_EQ(st.step(u), y) << n;
            ASSERT_NEAR(run.step(u[0]), y, tolerance) << n;
        }
        blocked.keep(st);
        run.keepInto(fused);
        expectSameState(blocked, single);
        for (int r = 0; r < N; ++r)
            ASSERT_NEAR(fused.state(r), single.state(r), tolerance) << r;
        ASSERT_NEAR(fused.portCurrent() * fused.seriesTerm(), single.portCurrent() * single.seriesTerm(),
                    tolerance);
    }
}

TEST(NonlinearPortStage, StepperRunsEqualSingleSteps)
{
    expectStepperEqualsSteps(gridStage());
    expectStepperEqualsSteps(leakyGridStage());
    expectStepperEqualsSteps(clipper());
    expectStepperEqualsSteps(leadStage());
    expectStepperEqualsSteps(cleanStage());
}

// With a port that draws no current the stage is the bilinear discretisation of its linear network: the
// double-precision linear record with C and D from the output row gives the same output.
template <int N, int K> void expectLinearWithoutCurrent(PortCase<N, K> c)
{
    SCOPED_TRACE(c.name);
    c.fillTable = [](TK::BreakpointTable& t) { t.allocateUniform(2, -1.0f, 1.0f); };
    NonlinearPortStage<N, K> stage;
    prepare(stage, c);
    TK::LinearStateSpaceFilter<N, double, K> linear;
    linear.allocate();
    for (int r = 0; r < N; ++r)
    {
        for (int j = 0; j < N; ++j)
            linear.a(r, j) = c.network.A[size_t(r)][size_t(j)];
        for (int i = 0; i < K; ++i)
            linear.b(r, i) = c.network.B[size_t(r)][size_t(i)];
        linear.c(r) = c.output.state[size_t(r)];
    }
    for (int i = 0; i < K; ++i)
        linear.d(i) = c.output.input[size_t(i)];
    ASSERT_TRUE(linear.discretize(c.rate));

    auto st = linear.stepper();
    for (int n = 0; n < int(c.rate / 50.0f); ++n)
    {
        const auto u = c.drive(n);
        std::array<double, K> ud;
        std::copy(u.begin(), u.end(), ud.begin());
        ASSERT_NEAR(stage.step(u), st.step(ud), 1e-5 * c.level) << n;
        ASSERT_EQ(stage.portCurrent(), 0.0f);
    }
}

TEST(NonlinearPortStage, WithoutPortCurrentItIsTheBilinearLinearNetwork)
{
    expectLinearWithoutCurrent(gridStage());
    expectLinearWithoutCurrent(clipper());
    expectLinearWithoutCurrent(leadStage());
    expectLinearWithoutCurrent(cleanStage());
}

// The folded table reads the current straight from the predicted voltage h = v - k i of any point (v, i)
// of the element, and a redesign at another rate folds from the unfolded abscissas again.
TEST(NonlinearPortStage, FoldedTableMapsThePredictedVoltageToTheCurrent)
{
    for (const float rate : {48000.0f, 192000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        auto c = gridStage();
        NonlinearPortStage<1, 3> stage;
        c.rate = 48000.0f;
        prepare(stage, c);
        ASSERT_TRUE(stage.design(c.network, rate));
        const float k = stage.seriesTerm();
        const TK::BreakpointTable& folded = stage.portTable();
        const ReferenceStep<1, 3> unfolded(c.network, folded, rate);
        for (float v = -0.5f; v <= 1.5f; v += 0.00137f)
        {
            const double i = unfolded.unfolded(v);
            const float h = float(v - double(k) * i);
            // The folded curve rises by at most 1/|k| per volt of h.
            const double slack = 4.0 * std::abs(std::nextafter(h, 2.0f * h) - h) / std::abs(k) + 1e-6 * i;
            ASSERT_NEAR(folded.lookup(h), i, slack) << "v " << v;
        }
    }
}

} // namespace
