#include "dsp/blocks/units/QuarterTurnSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(QuarterTurnSine, FollowsTheSineToFloatPrecisionUpToAQuarterTurn)
{
    const double quarter = std::numbers::pi / 2;
    double worst = 0.0;
    for (int i = -2000; i <= 2000; ++i)
    {
        const float r = float(quarter * i / 2000.0);
        worst =
            std::max(worst, std::fabs(double(QN::ZRB::TK::sineWithinQuarterTurn(r)) - std::sin(double(r))));
    }
    EXPECT_LT(worst, 1.5e-7);
    EXPECT_NEAR(QN::ZRB::TK::sineWithinQuarterTurn(float(quarter)), 1.0f, 1.5e-7f);
    EXPECT_EQ(QN::ZRB::TK::sineWithinQuarterTurn(0.0f), 0.0f);
}
