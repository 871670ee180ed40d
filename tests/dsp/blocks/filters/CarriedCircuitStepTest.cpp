#include "dsp/blocks/filters/CarriedCircuitStep.h"
#include "dsp/blocks/filters/ModalCircuitStep.h"
#include "dsp/blocks/filters/PortStateCircuitStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace TK = QN::ZRB::TK;

namespace
{
// N states, three inputs (the middle one a fixed bias), two element currents on two ports, every block
// dense, so that every weight of the step reaches the port voltages and the output.
template <int N> using Model = TK::CircuitModel<N, 3, 2, 2>;
constexpr double bias = 0.4;

template <int N> void writeDenseCircuit(Model<N>& m, const std::array<double, N * N>& a)
{
    m.allocate();
    m.clearSystem();
    for (int k = 0; k < N * N; ++k)
        m.A[k] = a[size_t(k)];
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < 3; ++c)
            m.b(r, c) = 1e3 * (1 + r + 2 * c);
        m.c(r, 0) = -2e3 * (r + 1);
        m.c(r, 1) = 1e3 * (2 - r);
        m.Co[r] = 0.3 * (r + 1);
    }
    for (int q = 0; q < 2; ++q)
    {
        for (int c = 0; c < N; ++c)
            m.d(q, c) = q == c ? 1.0 : 0.2;
        for (int c = 0; c < 3; ++c)
            m.e(q, c) = 0.1 * (q + c + 1);
        m.f(q, 0) = 0.05 * (q + 1);
        m.f(q, 1) = -0.02;
    }
    m.Do[0] = 0.2;
    m.Do[1] = -0.1;
    m.Do[2] = 0.3;
    m.Fo[0] = 0.1;
    m.Fo[1] = -0.3;
    ASSERT_TRUE(m.discretize(48000.0));
    m.load({0.1, -0.2, 0.05, 0.15, -0.1, 0.08}, {0.0, bias, 0.0}, {1e-3, -2e-3}, {0.0, 0.0});
}

// The elements' currents as a smooth law of the open port voltages (no solve is needed to compare
// two forms of the linear step).
std::array<double, 2> currentsOf(const std::array<double, 2>& p)
{
    return {1e-2 * std::tanh(p[0]), 5e-3 * std::sin(p[1])};
}

// Run in pieces of several lengths, loaded from and kept into the model each time, the carried step
// gives the model's own step's port voltages, outputs and state: a wrong weight, lane or carried term
// would be off by the order of the signal, far beyond the rounding of the two sums' orders.
template <int N, typename Step>
void expectPlaysAsTheModelsStep(const std::array<double, N * N>& a, Step& step)
{
    Model<N> carried, stepped;
    writeDenseCircuit<N>(carried, a);
    writeDenseCircuit<N>(stepped, a);
    step.build(carried, {0.0, bias, 0.0});
    constexpr double tolerance = 1e-9;
    int n = 0;
    for (const int length : {0, 1, 17, 0, 333})
    {
        auto c = step.carry(carried);
        auto s = stepped.template stepper<0b010>({0.0, bias, 0.0});
        for (int t = 0; t < length; ++t, ++n)
        {
            const double phase = 2.0 * std::numbers::pi * 700.0 * n / 48000.0;
            const std::array<double, 2> moving = {2.0 * std::sin(phase), 0.7 * std::cos(3.0 * phase)};
            const std::array<double, 3> u = {moving[0], bias, moving[1]};
            std::array<double, 2> expectedP;
            std::array<double, N> z;
            const std::array<double, 2> p = step.advance(c, moving);
            s.predict(u, z, expectedP);
            for (int q = 0; q < 2; ++q)
                ASSERT_NEAR(p[size_t(q)], expectedP[size_t(q)],
                            tolerance * (1.0 + std::abs(expectedP[size_t(q)])))
                    << n;
            s.i = currentsOf(expectedP);
            c.i = currentsOf(p);
            const double y = step.output(c.rows, c.i), expected = s.complete(z, u);
            ASSERT_NEAR(y, expected, tolerance * (1.0 + std::abs(expected))) << n;
        }
        if (length > 0) step.keep(c, carried);
        stepped.keep(s);
        for (int r = 0; r < N; ++r)
            EXPECT_NEAR(carried.x[r], stepped.x[r], tolerance * (1.0 + std::abs(stepped.x[r]))) << length;
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(carried.uPrev[m], stepped.uPrev[m]) << length;
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(carried.i[j], stepped.i[j], tolerance * std::abs(stepped.i[j])) << length;
    }
    EXPECT_GT(n, 300);
}

// S T S^-1 for S = I + u w^T (S^-1 = I - u w^T / (1 + w.u)): a dense system with T's values.
std::array<double, 36> similar(const std::array<std::array<double, 6>, 6>& t)
{
    const std::array<double, 6> u = {0.7, -0.4, 0.9, 0.3, -0.6, 0.5}, w = {0.5, 0.8, -0.6, 1.1, 0.2, -0.3};
    double wu = 0.0;
    for (int k = 0; k < 6; ++k)
        wu += w[size_t(k)] * u[size_t(k)];
    std::array<double, 36> a{};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            for (int k = 0; k < 6; ++k)
                for (int l = 0; l < 6; ++l)
                    a[size_t(r * 6 + c)] += ((r == k ? 1.0 : 0.0) + u[size_t(r)] * w[size_t(k)]) * t[k][l] *
                                            ((l == c ? 1.0 : 0.0) - u[size_t(l)] * w[size_t(c)] / (1.0 + wu));
    return a;
}
} // namespace

TEST(CarriedCircuitStep, PlaysAsTheModelsStepAcrossRuns)
{
    TK::CarriedCircuitStep<3, 3, 2, 2, 0b010> step;
    expectPlaysAsTheModelsStep<3>({-3e4, 1e4, 2e3, 5e3, -2e4, 1e3, 1e3, 4e3, -1.5e4}, step);
}

// The modal step plays as the model's step whether it finds the modes (real, apart) or not (a repeated
// value, a rotating pair): without them it steps the model's own state, not stale weights. Six states
// put a whole vector of the rows in states, whose off-diagonal columns the modes leave out.
TEST(ModalCircuitStep, PlaysAsTheModelsStepWithOrWithoutModes)
{
    // Block triangular, the values those of the leading 2 x 2 block and the diagonal after it.
    std::array<std::array<double, 6>, 6> t = {{{0, 0, 2e3, 0, 0, 0},
                                               {0, 0, 1e3, 3e3, 0, 0},
                                               {0, 0, -1.5e4, 4e3, 0, 1e3},
                                               {0, 0, 0, -8e3, 2e3, 0},
                                               {0, 0, 0, 0, -5e3, 1e3},
                                               {0, 0, 0, 0, 0, -1e3}}};
    struct Case
    {
        const char* name;
        std::array<double, 4> leading; // by rows
        bool modes;
    };
    for (const Case& c :
         {Case{"real, apart", {-3e4, 1e4, 0.0, -2e4}, true}, Case{"repeated", {-2e4, 0.0, 0.0, -2e4}, false},
          Case{"rotating", {-1e4, 3e4, -3e4, -1e4}, false}})
    {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 4; ++k)
            t[size_t(k / 2)][size_t(k % 2)] = c.leading[size_t(k)];
        TK::ModalCircuitStep<6, 3, 2, 2, 0b010> step;
        expectPlaysAsTheModelsStep<6>(similar(t), step);
        EXPECT_EQ(step.stepsStatesApart(), c.modes);
    }
}

// The step that reads its ports off its carried state plays as the model's step, whether the ports' and the
// output's rows fill the coordinates (three states) or unit rows complete them (six), and when built again
// on the coordinates it has.
TEST(PortStateCircuitStep, PlaysAsTheModelsStepAcrossRuns)
{
    {
        SCOPED_TRACE("three states");
        TK::PortStateCircuitStep<3, 3, 2, 2, 0b010> step;
        expectPlaysAsTheModelsStep<3>({-3e4, 1e4, 2e3, 5e3, -2e4, 1e3, 1e3, 4e3, -1.5e4}, step);
    }
    SCOPED_TRACE("six states");
    TK::PortStateCircuitStep<6, 3, 2, 2, 0b010> step;
    const std::array<std::array<double, 6>, 6> t = {{{-3e4, 1e4, 2e3, 0, 0, 0},
                                                     {0, -2e4, 1e3, 3e3, 0, 0},
                                                     {0, 0, -1.5e4, 4e3, 0, 1e3},
                                                     {0, 0, 0, -8e3, 2e3, 0},
                                                     {0, 0, 0, 0, -5e3, 1e3},
                                                     {0, 0, 0, 0, 0, -1e3}}};
    expectPlaysAsTheModelsStep<6>(similar(t), step);
    SCOPED_TRACE("built again for other states behind the same port and output rows");
    std::array<std::array<double, 6>, 6> other = t;
    other[0][0] = -4e4;
    other[2][5] = -2e3;
    expectPlaysAsTheModelsStep<6>(similar(other), step);
}

// Where the output's row is one of the ports' rows there are no such coordinates: the build says so and
// keeps the weights it had.
TEST(PortStateCircuitStep, RefusesRowsThatAreNotIndependent)
{
    Model<3> model;
    writeDenseCircuit<3>(model, {-3e4, 1e4, 2e3, 5e3, -2e4, 1e3, 1e3, 4e3, -1.5e4});
    TK::PortStateCircuitStep<3, 3, 2, 2, 0b010> step;
    ASSERT_TRUE(step.build(model, {0.0, bias, 0.0}));
    auto c = step.carry(model);
    const auto before = step.advance(c, {0.3, -0.2});
    for (int k = 0; k < 3; ++k)
        model.Co[k] = 2.0 * model.D[k];
    EXPECT_FALSE(step.build(model, {0.0, bias, 0.0}));
    auto again = step.carry(model);
    const auto after = step.advance(again, {0.3, -0.2});
    EXPECT_EQ(after, before);
}

// A step whose port rows were mapped gives the map of the unmapped step's port voltages sample by sample,
// and the same output: the map reaches every column that the port rows take, and nothing else.
TEST(CarriedCircuitStep, MappedPortsAreTheMapOfThePorts)
{
    const std::array<std::array<double, 2>, 2> map = {{{1.0, 0.5}, {-0.25, 2.0}}};
    Model<3> model;
    writeDenseCircuit<3>(model, {-3e4, 1e4, 2e3, 5e3, -2e4, 1e3, 1e3, 4e3, -1.5e4});
    TK::CarriedCircuitStep<3, 3, 2, 2, 0b010> plain, mapped;
    plain.build(model, {0.0, bias, 0.0});
    mapped.build(model, {0.0, bias, 0.0});
    mapped.mapPorts(map);
    auto a = plain.carry(model), b = mapped.carry(model);
    constexpr double tolerance = 1e-9;
    for (int n = 0; n < 300; ++n)
    {
        const std::array<double, 2> moving = {2.0 * std::sin(0.09 * n), 0.7 * std::cos(0.21 * n)};
        const std::array<double, 2> p = plain.advance(a, moving), q = mapped.advance(b, moving);
        for (int r = 0; r < 2; ++r)
        {
            const double expected = map[size_t(r)][0] * p[0] + map[size_t(r)][1] * p[1];
            ASSERT_NEAR(q[size_t(r)], expected, tolerance * (1.0 + std::abs(expected))) << n;
        }
        a.i = b.i = currentsOf(p);
        const double y = plain.output(a.rows, a.i);
        ASSERT_NEAR(mapped.output(b.rows, b.i), y, tolerance * (1.0 + std::abs(y))) << n;
    }
}
