/*
 * Checks the tables built for a power tube stage, both those fitted from a few characteristic
 * values and those filled in from measured points. In each lookup the first index picks the
 * quantity, 0 for the output and 1 or 2 for the two currents, and the second picks one of nine
 * supply states. Those states form a 3 by 3 grid with axis1 running fastest, so 0, 4 and 8 are its
 * diagonal and 4 is the rest state.
 */
#include "dsp/amps/framework/PowerTubeCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <utility>

using namespace QN::ZRB::FX::VN3;

namespace
{
const PowerTubeCharacteristic asymmetric{-4.0f, 4.0f, {-29.75f, -26.532f, 0.0f, 27.004f, 29.165f}, -0.049007f,
                                         0.00000057f, {300, 367, 420}, {300, 365, 420}};
// Unlike the set above, this one has a nonzero output at zero drive, so a fit that forced the
// curve through the origin would fail here.
const PowerTubeCharacteristic offsetRest{-0.25f, 0.25f, {-7.2029f, -6.8681f, -0.030996f, 6.9411f, 7.2039f},
                                         -0.052222f, -0.0043159f, {320, 460, 520}, {320, 454, 520}};
} // namespace

TEST(PowerTubeCurves, PassThroughTheKnownValuesAtTheMiddleBreakpoints)
{
    for (const auto& tube : {asymmetric, offsetRest})
    {
        const auto curves = fitPowerTubeCurves(tube, 1201);
        // 1201 points make 1200 steps, which four divides evenly, so the five breakpoints land on
        // table points: drives -4, -2, 0, 2 and 4 for the first tube.
        const int at[5] = {0, 300, 600, 900, 1200};
        for (int p = 0; p < 5; ++p)
            EXPECT_NEAR(curves.curve(0, 4)[at[p]], tube.output[size_t(p)], 1e-4f) << p;
        EXPECT_FLOAT_EQ(curves.curve(1, 4)[600], tube.restCurrent1);
        EXPECT_FLOAT_EQ(curves.curve(2, 4)[600], tube.restCurrent2);
    }
}

TEST(PowerTubeCurves, OutputIsMonotoneAndHeadroomFollowsTheSupply)
{
    const auto curves = fitPowerTubeCurves(asymmetric, 1201);
    for (int c = 0; c < 9; ++c)
        for (int i = 1; i < 1201; ++i)
            ASSERT_GE(curves.curve(0, c)[i], curves.curve(0, c)[i - 1]) << "curve " << c << " point " << i;
    // A sagging supply (curve 0: lowest node voltages) clips lower than the rest state (curve 4),
    // a stiff one (curve 8) higher; the small-signal gain is the same.
    EXPECT_LT(curves.curve(0, 0)[1200], curves.curve(0, 4)[1200]);
    EXPECT_GT(curves.curve(0, 8)[1200], curves.curve(0, 4)[1200]);
    // Points 600 and 601 are drives 0 and 8/1200, so a tolerance of 1e-3 lets the slopes differ by
    // about 0.15.
    EXPECT_NEAR(curves.curve(0, 0)[601] - curves.curve(0, 0)[600], curves.curve(0, 4)[601] - curves.curve(0, 4)[600],
                1e-3f);
    // Driving hard draws more current (the currents are negative).
    EXPECT_LT(curves.curve(1, 4)[1200], curves.curve(1, 4)[600]);
}

// Measured curves: every given point is met, the off-diagonal curves lie between their diagonal
// neighbours, and the currents keep the middle curve's shape scaled by the node voltages.
TEST(PowerTubeCurves, MeasuredCurvesPassEveryGivenPointAndFillTheGridBetween)
{
    // The anchors need neither even spacing nor the positions of the other curves: this one has
    // 0.5 where they have 1.
    constexpr CurveAnchor low[] = {{-2, -10}, {-1, -8}, {0, 0}, {0.5, 5.5}, {2, 10}};
    constexpr CurveAnchor middle[] = {{-2, -14}, {-1, -11}, {0, 0}, {1, 11}, {2, 14}};
    constexpr CurveAnchor high[] = {{-2, -17}, {-1, -13}, {0, 0}, {1, 13}, {2, 17}};
    constexpr CurveAnchor current1[] = {{-2, -0.2}, {0, -0.05}, {2, -0.2}};
    constexpr CurveAnchor current2[] = {{-2, -0.03}, {0, -0.004}, {2, -0.03}};
    const MeasuredPowerTube tube{-2.0f, 2.0f, {300, 400, 500}, {200, 250, 300}, {low, middle, high}, current1, current2};
    const auto curves = measuredPowerTubeCurves(tube, 401); // step 0.01
    // Rounds to the nearest table point, so a drive of 0.5 gives 250.
    const auto at = [](double drive) { return size_t(std::lround((drive + 2.0) * 100.0)); };
    const std::pair<int, std::span<const CurveAnchor>> diagonal[] = {{0, low}, {4, middle}, {8, high}};
    for (const auto& [c, points] : diagonal)
        for (const CurveAnchor& p : points)
            EXPECT_NEAR(curves.curve(0, c)[at(p.x)], p.y, 1e-5) << "curve " << c << " at " << p.x;
    // The first pair spells out its span type because the list's element type is deduced from it
    // alone.
    for (const auto& [currents, points] : {std::pair{1, std::span<const CurveAnchor>(current1)}, {2, current2}})
        for (const CurveAnchor& p : points)
            EXPECT_NEAR(curves.curve(currents, 4)[at(p.x)], p.y, 1e-7) << "current " << currents << " at " << p.x;
    // Curve 1 (axis1 middle, axis2 low) and curve 5 (axis1 high, axis2 middle).
    for (size_t i = 0; i < 401; i += 25)
    {
        // Magnitudes are compared because the output is negative below zero drive, where a larger
        // swing is a smaller number.
        EXPECT_GE(std::fabs(curves.curve(0, 1)[i]), std::fabs(curves.curve(0, 0)[i]) - 1e-5f) << i;
        EXPECT_LE(std::fabs(curves.curve(0, 1)[i]), std::fabs(curves.curve(0, 4)[i]) + 1e-5f) << i;
        EXPECT_GE(std::fabs(curves.curve(0, 5)[i]), std::fabs(curves.curve(0, 4)[i]) - 1e-5f) << i;
        EXPECT_LE(std::fabs(curves.curve(0, 5)[i]), std::fabs(curves.curve(0, 8)[i]) + 1e-5f) << i;
        // Current 1 scales with axis1, here 500/400 = 1.25, to the power 1.5, about 1.40.
        EXPECT_NEAR(curves.curve(1, 5)[i], curves.curve(1, 4)[i] * std::pow(1.25, 1.5), 1e-6) << i;
        // Current 2 scales with axis2 instead: 200/250 = 0.8, giving about 0.72.
        EXPECT_NEAR(curves.curve(2, 1)[i], curves.curve(2, 4)[i] * std::pow(0.8, 1.5), 1e-6) << i;
    }
}
