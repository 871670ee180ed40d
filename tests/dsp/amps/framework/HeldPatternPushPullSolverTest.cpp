#include "dsp/amps/framework/HeldPatternPushPullSolver.h"

#include <gtest/gtest.h>

#include <array>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Five ports over five currents: three diodes (ports and currents 0 to 2) and two tubes (3 and 4). Each
// diode's port sees its own current through -50 Ohm and tube A's current through 2 kOhm; each tube's
// current sets its own port voltage through 1 kOhm.
constexpr double tolerance = 2.5e-5;
const PushPullCircuitLayout layout{
    {0, 1, 2}, {0, 1, 2}, {3, 4}, {100.0, 200.0, 400.0}, {tolerance, tolerance}, 1.0};

std::array<double, 25> portMatrix()
{
    std::array<double, 25> k{};
    for (int d = 0; d < 3; ++d)
    {
        k[size_t(d * 5 + d)] = -50.0;
        k[size_t(d * 5 + 3)] = 2000.0;
    }
    k[3 * 5 + 3] = 1000.0;
    k[4 * 5 + 4] = 1000.0;
    return k;
}

// Both tubes draw 1 mA whatever their voltages, so that one Newton step from any start is exact.
constexpr double tubeCurrent = 1e-3;
struct ConstantLaw
{
    static constexpr std::array<int, 3> diodeRows{0, 1, 2};
    template <typename Real> TubeCurrents<5, Real> operator()(const std::array<Real, 5>&) const
    {
        TubeCurrents<5, Real> t;
        t.f = {Real(tubeCurrent), Real(tubeCurrent)};
        return t;
    }
};
} // namespace

// The held pattern settles a sample wherever it holds at the Newton step's end, also from a start on the
// other side of a diode's switching point, with the currents of the full solve; a step that ends where
// the pattern does not hold is left to the full solve. Diode 0 switches at tube A's current
// -open / 2 kOhm (1 mA at an open voltage of -2 V); diodes 1 and 2 stay off. The currents agree to a tenth
// of the tolerance, the predicted solving's own target.
TEST(HeldPatternPushPullSolver, SettlesWhereTheHeldPatternHoldsAtTheStepsEnd)
{
    const std::array<double, 25> k = portMatrix();
    PushPullCircuitSolver<5> exact(layout);
    exact.prepare(k);
    HeldPatternPushPullSolver<5> held;
    held.prepare(exact, layout, k);
    struct Case
    {
        double open; // diode 0's open voltage
        float start; // the predicted tube currents
        unsigned pattern;
        bool settles;
    };
    const float near = float(tubeCurrent - 2.0 * tolerance), far = float(tubeCurrent + 2.0 * tolerance);
    for (const Case& c : {Case{-1.8, near, 1u, true},    // conducting at both ends
                          Case{-1.98, near, 1u, true},   // off at the start, conducting at the end
                          Case{-2.02, far, 1u, false},   // conducting at the start, off at the end
                          Case{-2.02, near, 0u, true},   // off at both ends
                          Case{-1.98, near, 0u, false}}) // off at the start, conducting at the end
    {
        const std::array<float, 5> p{float(c.open), -5.0f, -5.0f, 0.0f, 0.0f};
        std::array<float, 2> tube{};
        std::array<float, 3> diode{};
        const bool settled =
            held.solveHeld(p, ConstantLaw{}, {c.start, c.start},
                           {float(10.0 * tolerance), float(10.0 * tolerance)}, c.pattern, tube, diode);
        ASSERT_EQ(settled, c.settles) << c.open << " from " << c.start;
        if (!settled) continue;
        const auto expected =
            exact.solve(k, {c.open, -5.0, -5.0, 0.0, 0.0}, tubeCurrent, tubeCurrent, ConstantLaw{});
        for (int b = 0; b < 2; ++b)
            EXPECT_NEAR(tube[size_t(b)], tubeCurrent, 0.1 * tolerance) << c.open;
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(diode[size_t(d)], expected.i[size_t(d)], 0.1 * tolerance) << c.open << " diode " << d;
    }
}
