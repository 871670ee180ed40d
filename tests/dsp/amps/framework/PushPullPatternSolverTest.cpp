#include "dsp/amps/framework/PushPullPatternSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Seven ports over five currents, as a push-pull power stage lays them out: the supply diode (port and
// current 0), the two grid diodes (1, 2), the tubes' currents 3 and 4; tube A sees plate 3, screen 4 and
// grid 1, tube B plate 5, screen 6 and grid 2.
constexpr int ports = 7;
constexpr double tolerance = 2.5e-6;
const PushPullCircuitLayout layout{{0, 1, 2}, {0, 1, 2}, {3, 4}, {10.0, 300.0, 300.0}, {tolerance, tolerance},
                                   1.0};
constexpr std::array<int, 6> tubePorts{3, 4, 1, 5, 6, 2};

// The supply sags with both tubes' currents and its diode's own; each grid sees its own diode, and both
// grids and plates feel the other side through the transformer.
PushPullCircuitSolver<ports>::Matrix portMatrix()
{
    return {-0.1, 0.0,  0.0,  0.1,   0.1,   //
            0.0,  -4e4, 0.0,  -90.0, 85.0,  //
            0.0,  0.0,  -4e4, 86.0,  -91.0, //
            0.1,  -5.0, 0.0,  -990., 985.,  //
            0.0,  -5.0, 0.0,  -31.0, 0.0,   //
            0.1,  0.0,  -5.0, 985.,  -990., //
            0.0,  0.0,  -5.0, 0.0,   -31.0};
}

// A pentode-like law: (screen / 8 + grid + 40)^1.5 scaled, times a plate knee; zero at or below cut-off.
double law(double plate, double screen, double grid, std::array<double, 3>& gradient)
{
    gradient = {0.0, 0.0, 0.0};
    const double e = screen / 8.0 + grid + 40.0;
    if (!(plate > 0.0) || !(e > 0.0)) return 0.0;
    const double power = 2e-4 * std::pow(e, 1.5), knee = std::atan(plate / 50.0);
    const double dE = 3e-4 * std::sqrt(e) * knee;
    gradient = {power / (50.0 * (1.0 + plate * plate / 2500.0)), dE / 8.0, dE};
    return power * knee;
}

TubeCurrents<ports> laws(const std::array<double, ports>& v)
{
    TubeCurrents<ports> t;
    for (int side = 0; side < 2; ++side)
    {
        std::array<double, 3> g;
        const int* q = tubePorts.data() + 3 * side;
        t.f[size_t(side)] = law(v[size_t(q[0])], v[size_t(q[1])], v[size_t(q[2])], g);
        for (int k = 0; k < 3; ++k)
            t.gradient[size_t(side)][size_t(q[k])] = g[size_t(k)];
    }
    return t;
}

double tube(int, double plate, double screen, double grid, std::array<double, 3>& gradient)
{
    return law(plate, screen, grid, gradient);
}
} // namespace

// Wherever the general solve settles, the pattern solve given its conduction pattern finds the same five
// currents (within the tubes' tolerance, from a start near the solution), and it refuses every other
// pattern: so its tables carry each pattern's diode currents and port slopes, and its check sees a
// diode conducting the wrong way. Open voltages with no diode, the supply, one grid and all three
// conducting.
TEST(PushPullPatternSolver, FindsTheGeneralSolutionInItsPatternAndRefusesTheOthers)
{
    const auto k = portMatrix();
    PushPullCircuitSolver<ports> general(layout);
    general.prepare(k);
    PushPullPatternSolver<ports> fast(layout, tubePorts);
    fast.prepare(k);
    const std::array<std::array<double, ports>, 5> cases{{
        {-2.0, -30.0, -30.0, 400.0, 300.0, 400.0, 300.0},
        {5.0, -30.0, -30.0, 400.0, 300.0, 400.0, 300.0},
        {-2.0, 15.0, -60.0, 380.0, 300.0, 420.0, 300.0},
        {-2.0, -60.0, 15.0, 420.0, 300.0, 380.0, 300.0},
        {6.0, 20.0, 25.0, 400.0, 300.0, 400.0, 300.0},
    }};
    unsigned seen = 0;
    for (size_t c = 0; c < cases.size(); ++c)
    {
        const auto& p = cases[c];
        const auto exact = general.solve(k, p, 0.05, 0.05, laws);
        ASSERT_TRUE(exact.converged) << "case " << c;
        seen |= 1u << exact.pattern;
        const std::array<double, 2> start{exact.i[3] * 1.001, exact.i[4] * 0.999};
        for (unsigned pattern = 0; pattern < 8; ++pattern)
        {
            std::array<double, 5> i{};
            const bool solved = fast.solve(p, tube, start, {1e-4, 1e-4}, pattern, i);
            if (pattern != exact.pattern)
            {
                EXPECT_FALSE(solved) << "case " << c << " pattern " << pattern;
                continue;
            }
            ASSERT_TRUE(solved) << "case " << c;
            for (int j = 0; j < 5; ++j)
                EXPECT_NEAR(i[size_t(j)], exact.i[size_t(j)], 10.0 * tolerance)
                    << "case " << c << " current " << j;
        }
    }
    EXPECT_EQ(seen,
              (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 7)); // the cases cover their patterns
}

// A start far from the solution, or a law that sends Newton the wrong way, is left to the general solve:
// the pattern solve reports failure rather than a current it did not settle.
TEST(PushPullPatternSolver, RefusesWhatItCannotSettleInAFewSteps)
{
    PushPullPatternSolver<ports> fast(layout, tubePorts);
    fast.prepare(portMatrix());
    const std::array<double, ports> p{-2.0, -30.0, -30.0, 400.0, 300.0, 400.0, 300.0};
    const auto misleading = [](int, double, double, double, std::array<double, 3>& gradient)
    {
        gradient = {-1.0, 0.0, 0.0}; // claims a slope the constant current does not have
        return 0.05;
    };
    std::array<double, 5> i{};
    EXPECT_FALSE(fast.solve(p, misleading, {0.0, 0.0}, {1e-4, 1e-4}, 0u, i));
}
