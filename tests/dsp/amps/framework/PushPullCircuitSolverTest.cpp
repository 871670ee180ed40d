#include "dsp/amps/framework/PushPullCircuitSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Five ports over five currents: three diodes (ports and currents 0 to 2) and two tubes (3 and 4).
using Solver = PushPullCircuitSolver<5>;
constexpr double tolerance = 2.5e-5;
constexpr std::array<double, 3> diodeResistance = {100.0, 200.0, 400.0};
const PushPullCircuitLayout layout{{0, 1, 2}, {0, 1, 2}, {3, 4}, diodeResistance, {tolerance, tolerance},
                                   1.0};

// Each tube's current sets its own port voltage through 1 kOhm; each diode's port sees its own current
// through -50 Ohm and tube A's current through 2 kOhm.
Solver::Matrix portMatrix()
{
    Solver::Matrix k{};
    for (int d = 0; d < 3; ++d)
    {
        k[size_t(d * 5 + d)] = -50.0;
        k[size_t(d * 5 + 3)] = 2000.0;
    }
    k[3 * 5 + 3] = 1000.0;
    k[4 * 5 + 4] = 1000.0;
    return k;
}

// A law that gives the same current whatever the voltages, counting how often it is asked. It may claim
// a slope it does not have, which sends every Newton step the wrong way.
struct ConstantLaw
{
    double current;
    double claimedSlope;
    int* calls;

    TubeCurrents<5> operator()(const Solver::Voltages&) const
    {
        ++*calls;
        TubeCurrents<5> t;
        t.f = {current, current};
        t.gradient[0][3] = claimedSlope;
        t.gradient[1][4] = claimedSlope;
        return t;
    }
};

Solver prepared(const Solver::Matrix& k)
{
    Solver s(layout);
    s.prepare(k);
    return s;
}
} // namespace

// Tubes in cut-off: the residuals are minus the currents, and one full Newton step from any start brings
// both to zero.
TEST(PushPullCircuitSolver, CutOffTubesReachZeroInOneStep)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const Solver::Point p =
        s.solve(k, {-1.0, -1.0, -1.0, 0.0, 0.0}, 0.03, -0.02, ConstantLaw{0.0, 0.0, &calls});
    EXPECT_TRUE(p.converged);
    EXPECT_EQ(p.i[3], 0.0);
    EXPECT_EQ(p.i[4], 0.0);
    EXPECT_EQ(calls, 2); // the start and one trial
}

// A law whose claimed slope misleads every step: each line search tries t = 1 down to 1/512 (ten trial
// points), fails and keeps its last trial, and the iteration stops after 50 steps with finite currents.
TEST(PushPullCircuitSolver, NewtonStopsAfterFiftyStepsOfTenTrialsEach)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const Solver::Point p =
        s.solve(k, {-1.0, -1.0, -1.0, 0.0, 0.0}, 0.0, 0.0, ConstantLaw{1e-3, 2e-3, &calls});
    EXPECT_EQ(calls, 1 + 50 * 10);
    EXPECT_FALSE(p.converged);
    EXPECT_TRUE(std::isfinite(p.i[3]) && std::isfinite(p.i[4]));
    EXPECT_LT(p.i[3], 0.0); // every kept step went away from the law's 1 mA
}

// The diodes are ideal switches with series resistances: a conducting diode's port voltage is its
// resistance times its current, a blocking one carries nothing at a port voltage at or below zero. Open
// voltages from all blocking to all conducting; tube A's 1 mA lifts every diode's port by 2 V.
TEST(PushPullCircuitSolver, DiodesConductOnlyForwardThroughTheirResistances)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const ConstantLaw law{1e-3, 0.0, &calls};
    struct Case
    {
        std::array<double, 3> open;
        std::array<bool, 3> conducting;
    };
    for (const Case& c :
         {Case{{-5.0, -5.0, -5.0}, {false, false, false}}, Case{{1.0, -5.0, -5.0}, {true, false, false}},
          Case{{-5.0, 3.0, -2.5}, {false, true, false}}, Case{{-1.0, 2.0, 4.0}, {true, true, true}}})
    {
        const Solver::Voltages vOpen = {c.open[0], c.open[1], c.open[2], 0.0, 0.0};
        const Solver::Point p = s.solve(k, vOpen, 0.0, 0.0, law);
        ASSERT_TRUE(p.converged) << c.open[0] << " " << c.open[1] << " " << c.open[2];
        for (int d = 0; d < 3; ++d)
        {
            const double v = p.v[size_t(d)], i = p.i[size_t(d)];
            if (c.conducting[size_t(d)])
            {
                EXPECT_GT(i, 0.0) << "diode " << d;
                EXPECT_NEAR(v, diodeResistance[size_t(d)] * i, 1e-9) << "diode " << d;
            }
            else
            {
                EXPECT_EQ(i, 0.0) << "diode " << d;
                EXPECT_LE(v, 0.0) << "diode " << d;
            }
        }
    }
}
