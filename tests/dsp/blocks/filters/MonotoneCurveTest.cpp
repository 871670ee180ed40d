// The shape-preserving cubic that completes curve tables from their known rows.
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr CurveAnchor rows[] = {{0.0, 0.0}, {1.0, 0.8}, {2.0, 1.2}, {4.0, 1.5}};

// The slope of the curve at x by a central difference.
double slopeAt(double x, double firstSlope, double lastSlope)
{
    const double h = 1e-6;
    const std::vector<double> xs{x - h, x + h};
    const auto ys = monotoneCubic(rows, xs, firstSlope, lastSlope);
    return (ys[1] - ys[0]) / (2 * h);
}
} // namespace

TEST(MonotoneCurve, GivenEndSlopesAreTheCurvesSlopesAtItsEnds)
{
    EXPECT_NEAR(slopeAt(1e-5, 0.9, 0.1), 0.9, 1e-3);
    EXPECT_NEAR(slopeAt(4.0 - 1e-5, 0.9, 0.1), 0.1, 1e-3);
    // Without them the end secants serve, and every row is passed either way.
    const std::vector<double> xs{0.0, 1.0, 2.0, 4.0, 3.0};
    const auto bySecants = monotoneCubic(rows, xs);
    const auto bySlopes = monotoneCubic(rows, xs, 0.8, 0.15);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(bySecants[i], rows[i].y);
        EXPECT_DOUBLE_EQ(bySlopes[i], rows[i].y);
    }
    EXPECT_DOUBLE_EQ(bySlopes[4], bySecants[4]) << "the secant end slopes are what the short form passes";
}
