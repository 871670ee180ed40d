#include "dsp/blocks/filters/ComposedTriodeLaw.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using QN::ZRB::FX::VN3::ComposedTriodeLaw;
using QN::ZRB::FX::VN3::TriodeCurrents;
using QN::ZRB::FX::VN3::TriodeSolver;

namespace
{
constexpr double ig0 = 3.917e-8;

struct Laws
{
    TriodeSolver solver;
    ComposedTriodeLaw composed;
    Laws()
    {
        solver.buildTables();
        composed.build(solver);
    }
};

// Whether a is b to a relative tolerance, with a floor of 1 nA for currents near cut-off.
bool near(double a, double b, double relative)
{
    return std::fabs(a - b) <= relative * std::fabs(b) + 1e-9 * relative;
}
} // namespace

// The composed law plays the solver's law: its currents stay within -60 dB of the solver's over the grid
// voltages from cut-off to grid conduction and the plate voltages the circuits swing through; at the knots
// of the solver's softplus table, which are knots here, the two agree to the tables' float rounding; above
// the tables' range the solver's law itself is read.
TEST(ComposedTriodeLaw, ReadsTheSolversLaw)
{
    const Laws l;
    struct Case
    {
        double vgkLow, vgkHigh, vgkStep, relative;
    };
    const Case cases[] = {
        {-3.0, 1.6, 0.000731, 1e-3},              // everywhere within the range
        {-20.0 / 11.99, 1.6, 0.02 / 11.99, 1e-6}, // the grid table's knots
        {1.7, 4.0, 0.05, 0.0},                    // above the grid table
    };
    for (const Case& c : cases)
        for (const double vpk : {0.0, 6.0, 18.0, 30.0})
            for (double vgk = c.vgkLow; vgk <= c.vgkHigh; vgk += c.vgkStep)
            {
                const TriodeCurrents a = l.composed.currents(l.solver, vgk, vpk, ig0);
                const TriodeCurrents b = l.solver.currents(float(vgk), float(vpk), ig0);
                ASSERT_TRUE(near(a.grid, b.grid, c.relative))
                    << vgk << " " << vpk << ": " << a.grid << " " << b.grid;
                if (c.relative == 1e-6) continue; // the cathode's knots are not the grid's
                ASSERT_TRUE(near(a.plate, b.plate, c.relative)) << vgk << " " << vpk;
            }
    // The cathode table's knots, at Vpk = 0.
    for (double x = -20.0 / 4.56; x < 20.0 / 4.56; x += 0.02 / 4.56)
    {
        const TriodeCurrents a = l.composed.currents(l.solver, x, 0.0, 0.0);
        const TriodeCurrents b = l.solver.currents(float(x), 0.0f, 0.0);
        ASSERT_TRUE(near(a.plate + a.grid, b.plate + b.grid, 1e-6)) << x;
    }
}

// Each current's slope is its piece's: a Newton step on the composed law lands where the law's straight
// piece says, so the slopes must be the values' own. Checked against the change of the value across a
// step far shorter than a piece.
TEST(ComposedTriodeLaw, SlopesAreThoseOfTheValues)
{
    const Laws l;
    constexpr double h = 1e-7; // far inside a piece of 4e-4 V
    for (double vgk = -2.0; vgk < 1.5; vgk += 0.0137)
    {
        const TriodeCurrents a = l.composed.currents(l.solver, vgk, 12.0, ig0);
        const TriodeCurrents b = l.composed.currents(l.solver, vgk + h, 12.0, ig0);
        const TriodeCurrents c = l.composed.currents(l.solver, vgk, 12.0 + h, ig0);
        EXPECT_NEAR(b.grid - a.grid, a.gridPerVgk * h, 1e-3 * std::fabs(a.gridPerVgk * h) + 1e-18) << vgk;
        const double cathodeStep = (b.grid + b.plate) - (a.grid + a.plate);
        EXPECT_NEAR(cathodeStep, a.cathodePerVgk * h, 1e-3 * std::fabs(a.cathodePerVgk * h) + 1e-18) << vgk;
        EXPECT_NEAR((c.grid + c.plate) - (a.grid + a.plate), a.cathodePerVpk * h,
                    1e-3 * std::fabs(a.cathodePerVpk * h) + 1e-18)
            << vgk;
    }
}

// Two triodes' ports read in lanes play the scalar read: each lane's current and slope are its piece's, as
// the scalar read's, from below the tables' range to their top; lanes above the range, or not numbers,
// read within the tables and are told apart by inRange.
TEST(ComposedTriodeLaw, LanesReadAsTheScalarLaw)
{
    using Lanes = ComposedTriodeLaw::Lanes;
    const Laws l;
    const auto scalar = [&l](double vgk, double vpk)
    {
        const TriodeCurrents c = l.composed.currents(l.solver, vgk, vpk, 0.0);
        return std::array<double, 4>{c.grid, c.grid + c.plate, c.gridPerVgk, c.cathodePerVgk};
    };
    const double plates[] = {-300.0, 0.0, 6.0, 18.0, 30.0};
    for (int p = 0; p < 5; ++p)
        for (double vgk = -25.0; vgk < 1.6; vgk += 0.000731 * 7)
        {
            // Triode B runs the sweeps backwards, so that the lanes read far-apart pieces.
            const double vpk = plates[p], vgkB = -23.4 - vgk, vpkB = plates[4 - p];
            const Lanes arguments = ComposedTriodeLaw::argumentsOf(Lanes{vgk, vpk, vgkB, vpkB});
            const auto inRange = l.composed.inRange(arguments);
            ASSERT_TRUE(inRange[0] && inRange[1] && inRange[2] && inRange[3]) << vgk << " " << vpk;
            Lanes slopes;
            const Lanes currents = l.composed.lawCurrents(arguments, slopes);
            const std::array<double, 4> a = scalar(vgk, vpk), b = scalar(vgkB, vpkB);
            const std::array<double, 4> expected = {a[0], a[1], b[0], b[1]};
            const std::array<double, 4> expectedSlopes = {a[2], a[3], b[2], b[3]};
            for (int lane = 0; lane < 4; ++lane)
            {
                // To the rounding of the scalar read's cathode current, which it forms as Ip + Ig.
                ASSERT_TRUE(near(currents[lane], expected[lane], 1e-9)) << vgk << " " << vpk << " " << lane;
                ASSERT_TRUE(near(slopes[lane], expectedSlopes[lane], 1e-9))
                    << vgk << " " << vpk << " " << lane;
            }
        }
    struct Case
    {
        Lanes ports;
        std::array<bool, 4> inRange;
    };
    const Case cases[] = {
        {{4.0, 0.0, 0.0, 0.0}, {false, true, true, true}},            // grid A above its table
        {{0.0, 0.0, 0.0, 900.0}, {true, true, true, false}},          // cathode B above its table
        {{0.0, NAN, 0.0, 0.0}, {true, false, true, true}},            // not a number
        {{1e300, -1e300, -1e300, 1e300}, {false, false, true, true}}, // far past either end
    };
    for (const Case& c : cases)
    {
        const Lanes arguments = ComposedTriodeLaw::argumentsOf(c.ports);
        const auto inRange = l.composed.inRange(arguments);
        Lanes slopes;
        const Lanes currents = l.composed.lawCurrents(arguments, slopes); // the sanitizer checks the reads
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_EQ(inRange[lane] != 0, c.inRange[size_t(lane)]) << lane;
            if (c.inRange[size_t(lane)])
            {
                EXPECT_TRUE(std::isfinite(currents[lane])) << lane;
            }
        }
    }
}

// The arguments' map as a matrix and its inverse are argumentsOf's; the law read at port voltages in the
// law's arguments a plus a base reads as at their sum, in range and past it (lanes above the range, or
// not numbers, read within the tables): its positions are formed apart from the sum, so that a lane may
// take the piece on the other side of a knot only where the two round apart at it.
TEST(ComposedTriodeLaw, ReadsAtArgumentsAndBaseAsAtTheirSum)
{
    using Lanes = ComposedTriodeLaw::Lanes;
    const Laws l;
    const auto map = ComposedTriodeLaw::argumentMap();
    for (double vgk = -25.0; vgk < 1.6; vgk += 0.0131)
    {
        const Lanes ports{vgk, 40.0 + 3.0 * vgk, -23.4 - vgk, 12.0 - vgk};
        const Lanes a = ComposedTriodeLaw::argumentsOf(ports), base{0.013, -0.021, 0.007, 0.019};
        const Lanes back = ComposedTriodeLaw::portsOf(a);
        for (int q = 0; q < 4; ++q)
        {
            double mapped = 0.0;
            for (int s = 0; s < 4; ++s)
                mapped += map[size_t(q)][size_t(s)] * ports[s];
            ASSERT_NEAR(mapped, a[q], 1e-12 * (1.0 + std::fabs(a[q]))) << vgk << " " << q;
            ASSERT_NEAR(back[q], ports[q], 1e-12 * (1.0 + std::fabs(ports[q]))) << vgk << " " << q;
        }
        Lanes arguments, slopes, sumSlopes;
        const Lanes currents = l.composed.lawCurrentsAt(a, base, arguments, slopes);
        const Lanes atSum = l.composed.lawCurrents(a + base, sumSlopes);
        for (int lane = 0; lane < 4; ++lane)
        {
            ASSERT_EQ(arguments[lane], (a + base)[lane]) << vgk << " " << lane;
            ASSERT_TRUE(near(currents[lane], atSum[lane], 1e-9)) << vgk << " " << lane;
            ASSERT_TRUE(near(slopes[lane], sumSlopes[lane], 1e-9)) << vgk << " " << lane;
        }
    }
    for (const Lanes& a : {Lanes{4.0, 0.0, NAN, 900.0}, Lanes{1e300, -1e300, -1e300, 1e300}})
    {
        Lanes arguments, slopes;
        const Lanes currents =
            l.composed.lawCurrentsAt(a, Lanes{}, arguments, slopes); // the sanitizer checks
        const auto inRange = l.composed.inRange(arguments);
        for (int lane = 0; lane < 4; ++lane)
            if (inRange[lane] != 0)
            {
                EXPECT_TRUE(std::isfinite(currents[lane])) << lane;
            }
    }
}

// Two triodes read at their port voltages give the scalar law's currents [Ig, Ip] with its grid offset and
// slopes, which are the solver's (above); where any lane leaves the tables, or is not a number, the read
// declines and writes nothing, so that its caller reads the solver's law for both.
TEST(ComposedTriodeLaw, ReadsTwoTriodesAtTheirPortsOrDeclines)
{
    using Lanes = ComposedTriodeLaw::Lanes;
    const Laws l;
    for (double vgk = -6.0; vgk < 1.6; vgk += 0.0173)
    {
        const Lanes ports{vgk, 30.0 + 5.0 * vgk, -4.4 - vgk, 12.0 - vgk};
        Lanes currents, slopes;
        ASSERT_TRUE(l.composed.portCurrents(ports, ig0, currents, slopes)) << vgk;
        for (int t = 0; t < 2; ++t)
        {
            const TriodeCurrents c = l.composed.currents(l.solver, ports[2 * t], ports[2 * t + 1], ig0);
            const int g = 2 * t, p = 2 * t + 1;
            ASSERT_TRUE(near(currents[g], c.grid, 1e-9) && near(currents[p], c.plate, 1e-9))
                << vgk << " " << t;
            ASSERT_TRUE(near(slopes[g], c.gridPerVgk, 1e-9) && near(slopes[p], c.cathodePerVgk, 1e-9))
                << vgk << " " << t;
        }
    }
    for (const Lanes ports :
         {Lanes{4.0, 0.0, 0.0, 0.0}, Lanes{0.0, 0.0, 0.0, 900.0}, Lanes{0.0, NAN, 0.0, 0.0}})
    {
        Lanes currents{1.0, 2.0, 3.0, 4.0}, slopes = currents;
        EXPECT_FALSE(l.composed.portCurrents(ports, ig0, currents, slopes));
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ(currents[lane], slopes[lane]) << lane;
    }
}
