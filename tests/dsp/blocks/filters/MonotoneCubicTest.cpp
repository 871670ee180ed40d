// The monotone cubic through given points: it meets them, never overshoots between them and holds its ends.
#include "dsp/blocks/filters/MonotoneCubic.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::monotoneCubicAt;

TEST(MonotoneCubic, MeetsItsPointsStaysWithinEachPieceAndHoldsItsEnds)
{
    // A steep rise after a flat stretch, then a turn: a plain cubic spline overshoots on both.
    const std::vector<double> x = {0, 1, 2, 3, 10, 12}, y = {0, 0.1, 0.2, 5, 6, 2};
    for (size_t k = 0; k < x.size(); ++k)
        EXPECT_DOUBLE_EQ(monotoneCubicAt(x, y, x[k]), y[k]);
    for (size_t k = 0; k + 1 < x.size(); ++k)
    {
        double previous = y[k];
        for (double t = 0.05; t < 1.0; t += 0.05)
        {
            const double v = monotoneCubicAt(x, y, x[k] + t * (x[k + 1] - x[k]));
            EXPECT_GE(v, std::min(y[k], y[k + 1])) << k << " " << t;
            EXPECT_LE(v, std::max(y[k], y[k + 1])) << k << " " << t;
            EXPECT_EQ(v >= previous, y[k + 1] >= y[k]) << k << " " << t;
            previous = v;
        }
    }
    EXPECT_EQ(monotoneCubicAt(x, y, -5.0), 0.0);
    EXPECT_EQ(monotoneCubicAt(x, y, 20.0), 2.0);
    // Two points: the straight line.
    EXPECT_DOUBLE_EQ(monotoneCubicAt(std::vector<double>{0, 2}, std::vector<double>{1, 3}, 0.5), 1.5);
}
