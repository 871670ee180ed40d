#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

using QN::ZRB::FX::VN3::FusedCircuitStep;

namespace
{
using Circuit = QN::ZRB::TK::CircuitModel<4, 4, 2, 2>;

// A ladder of four 10 nF nodes, 100 kOhm apart, driven through 47 kOhm at its first two nodes (inputs 0
// and 1) and from a 280 V supply through 100 kOhm at its last (input 2; input 3 unused), with a coupling
// resistor between its first two nodes. Two element currents leave nodes 0 and 2; their ports are the
// first two nodes' difference and node 2 against a share of the currents, and the output is node 3 with
// a share of the second current. Resting at the supply's level with currents flowing, so that single
// precision steps departures from a base.
void writeLadder(Circuit& c, double coupling)
{
    c.clearSystem();
    constexpr double cap = 10e-9, link = 1.0 / 100e3, drive = 1.0 / 47e3;
    const std::array<double, 3> between{1.0 / coupling, link, link}; // nodes 0-1, 1-2, 2-3
    const std::array<double, 4> toGround{drive, drive, 0.0, link};
    for (int r = 0; r < 4; ++r)
        c.a(r, r) = -toGround[size_t(r)] / cap;
    for (int r = 0; r < 3; ++r)
    {
        const double g = between[size_t(r)] / cap;
        c.a(r, r) -= g;
        c.a(r + 1, r + 1) -= g;
        c.a(r, r + 1) = g;
        c.a(r + 1, r) = g;
    }
    c.b(0, 0) = drive / cap;
    c.b(1, 1) = drive / cap;
    c.b(3, 2) = link / cap;
    c.c(0, 0) = -1.0 / cap;
    c.c(2, 1) = -1.0 / cap;
    c.d(0, 0) = 1.0;
    c.d(0, 1) = -1.0;
    c.d(1, 2) = 1.0;
    c.f(1, 0) = -1e3;
    c.f(1, 1) = -2e3;
    c.Co[3] = 1.0;
    c.Fo[1] = 500.0;
}

template <typename R, int Moving, int LaneBytes = 16> struct Form
{
    using Real = R;
    using Step = FusedCircuitStep<4, 2, 2, Real, Moving, LaneBytes>;
};

template <typename F> class FusedCircuitStepRun : public testing::Test
{
protected:
    using Step = typename F::Step;
    // The ladder at `coupling`, discretised at 48 kHz and loaded at a rest with currents flowing, and each
    // step built on it at the supply's level and loaded from it.
    static void bringUp(Circuit& c, double coupling, std::initializer_list<Step*> steps)
    {
        c.allocate();
        writeLadder(c, coupling);
        ASSERT_TRUE(c.discretize(48000.0));
        c.load({140.0, 150.0, 200.0, 240.0}, {0.0, 0.0, 280.0, 0.0}, {1e-5, 8e-5});
        for (Step* s : steps)
        {
            s->build(c, {280.0, 0.0});
            s->rebase(c);
            s->load(c);
        }
    }
};
using Forms = testing::Types<Form<double, 1>, Form<double, 1, 32>, Form<float, 2>, Form<float, 2, 32>>;
TYPED_TEST_SUITE(FusedCircuitStepRun, Forms);

// A run, holding the terms itself, gives the step's own port voltages, outputs, currents, finiteness and
// terms to the bit, with the coupling closed and open and with a current at exactly zero every seventh
// sample (a column the double step leaves out); a run that gives its state back halfway and takes it up
// again goes on as before.
TYPED_TEST(FusedCircuitStepRun, StepsAsTheStepItRunsOn)
{
    using Step = typename TypeParam::Step;
    using Real = typename TypeParam::Real;
    for (const double coupling : {220e3, 1e9})
    {
        Circuit c;
        Step reference, held;
        ASSERT_NO_FATAL_FAILURE(this->bringUp(c, coupling, {&reference, &held}));
        typename Step::Run run = held.run();
        for (int t = 0; t < 512; ++t)
        {
            const Real u0 = Real(3.0 * std::sin(0.05 * t)), u1 = Real(0.5 * std::cos(0.02 * t));
            std::array<Real, 2> expected, p;
            reference.predict(u0, u1, expected);
            run.predict(u0, u1, p);
            ASSERT_EQ(p, expected) << coupling << " at " << t;
            const double wiggle = 1e-6 * std::sin(0.1 * t);
            const std::array<Real, 2> i{Real(t % 7 == 0 ? 0.0 : 1e-5 + 1e-3 * wiggle), Real(8e-5 + wiggle)};
            const Real y = run.complete(i);
            ASSERT_EQ(y, reference.complete(i)) << coupling << " at " << t;
            ASSERT_EQ(run.finite(y), reference.finite(y)) << coupling << " at " << t;
            for (int j = 0; j < 2; ++j)
                ASSERT_EQ(run.current(j), reference.current(j)) << coupling << " at " << t;
            if (t == 256)
            {
                held.takeUp(run);
                run.reload();
            }
        }
        held.takeUp(run);
        for (int col = 0; col < Step::columns; ++col)
            EXPECT_EQ(held.term(col), reference.term(col)) << coupling << " term " << col;
    }
}

// A state that left the numbers, in any of its rows and whichever way it left them, is not finite for the
// run as for the step.
TYPED_TEST(FusedCircuitStepRun, TellsAStateThatLeftTheNumbers)
{
    using Step = typename TypeParam::Step;
    using Real = typename TypeParam::Real;
    constexpr Real infinite = std::numeric_limits<Real>::infinity();
    for (const Real away : {std::numeric_limits<Real>::quiet_NaN(), infinite, -infinite})
        for (int row = 0; row < 4; ++row)
        {
            Circuit c;
            Step reference, held;
            ASSERT_NO_FATAL_FAILURE(this->bringUp(c, 220e3, {&reference, &held}));
            reference.term(row) = away;
            held.term(row) = away;
            typename Step::Run run = held.run();
            std::array<Real, 2> p;
            reference.predict(0, 0, p);
            run.predict(0, 0, p);
            const std::array<Real, 2> i{Real(1e-5), Real(8e-5)};
            const Real y = run.complete(i);
            EXPECT_FALSE(reference.finite(reference.complete(i))) << away << " in row " << row;
            EXPECT_FALSE(run.finite(y)) << away << " in row " << row;
        }
}
} // namespace
