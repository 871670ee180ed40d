#include "dsp/effects/circuit/CarriedCircuitStep.h"
#include "dsp/effects/circuit/TubeDriverCircuit.h"

#include <gtest/gtest.h>

#include <cmath>

using QN::ZRB::FX::VN3::CarriedCircuitStep;
using QN::ZRB::FX::VN3::loadTubeDriverRest;
using QN::ZRB::FX::VN3::TubeDriverModel;
using QN::ZRB::FX::VN3::writeTubeDriverCircuit;

// The carried step is the model's own step in another order of the same sums: over a run with a moving
// signal and moving currents its port voltages, outputs and the state it leaves agree with the model's
// stepper to double precision's rounding (relative to the circuit's volts), at two knob settings.
TEST(CarriedCircuitStep, StepsAsTheModelsStepper)
{
    constexpr double negativeRail = -12.28, positiveRail = 12.5, rounding = 1e-9;
    for (const double pot : {0.05, 0.8})
    {
        TubeDriverModel reference, carried;
        for (TubeDriverModel* m : {&reference, &carried})
        {
            m->allocate();
            writeTubeDriverCircuit(*m, pot, 1.0 - pot, 0.4);
            ASSERT_TRUE(m->discretize(192000.0));
            loadTubeDriverRest(*m);
        }
        CarriedCircuitStep<9, 4, 4, 4, 1> step;
        step.build(carried, {negativeRail, 0.0, positiveRail, 0.0});
        auto s = reference.stepper<0b1101>({negativeRail, 0.0, positiveRail, 0.0});
        auto c = step.carry(carried);
        constexpr int n = 500;
        for (int t = 0; t < n; ++t)
        {
            const double u = 3.0 * std::sin(0.05 * t);
            std::array<double, 9> next;
            std::array<double, 4> p;
            s.predict({negativeRail, u, positiveRail, 0.0}, next, p);
            c.rows = step.take(step.freeRows(c.rows, u, c.uPrev), c.i);
            const auto q = step.ports(c.rows);
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(q[size_t(k)], p[size_t(k)], rounding * (1.0 + std::fabs(p[size_t(k)]))) << t;
            for (int j = 0; j < 4; ++j)
            {
                s.i[size_t(j)] = reference.i[j] * (1.0 + 0.3 * std::sin(0.07 * t + j));
                c.i[j] = s.i[size_t(j)];
            }
            const double y = s.complete(next, {negativeRail, u, positiveRail, 0.0});
            ASSERT_NEAR(step.output(c.rows, c.i), y, rounding * (1.0 + std::fabs(y))) << t;
            c.uPrev = u;
        }
        reference.keep(s);
        step.keep(c, carried);
        for (int r = 0; r < 9; ++r)
            EXPECT_NEAR(carried.x[r], reference.x[r], rounding * (1.0 + std::fabs(reference.x[r]))) << r;
        EXPECT_EQ(carried.uPrev[1], reference.uPrev[1]);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(carried.i[j], reference.i[j]);
    }
}
