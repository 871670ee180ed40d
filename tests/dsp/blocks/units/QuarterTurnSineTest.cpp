/*
 * Measures float sine approximations against the double-precision std::sin, over a quarter turn
 * and over two turns either way, and compares the four-lane form with the single-value one.
 */
#include "dsp/blocks/units/QuarterTurnSine.h"

#include "dsp/blocks/filters/Float4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(QuarterTurnSine, FollowsTheSineToFloatPrecisionUpToAQuarterTurn)
{
    const double quarter = std::numbers::pi / 2;
    double worst = 0.0;
    for (int i = -2000; i <= 2000; ++i)
    {
        // The argument is rounded to float first and the reference taken at that same float, so
        // only the error of the approximation counts, not that of rounding r.
        const float r = float(quarter * i / 2000.0);
        worst =
            std::max(worst, std::fabs(double(QN::ZRB::TK::sineWithinQuarterTurn(r)) - std::sin(double(r))));
    }
    EXPECT_LT(worst, 1.5e-7);
    EXPECT_NEAR(QN::ZRB::TK::sineWithinQuarterTurn(float(quarter)), 1.0f, 1.5e-7f);
    EXPECT_EQ(QN::ZRB::TK::sineWithinQuarterTurn(0.0f), 0.0f);
}

TEST(QuarterTurnSine, FourLanesGiveEachLaneTheOneValueResult)
{
    using QN::ZRB::TK::Float4;
    const Float4 r{-1.5707964f, -0.3f, 0.7853982f, 1.2f};
    const Float4 s = QN::ZRB::TK::sineWithinQuarterTurn(r);
    // Equality is exact, so a change to the arithmetic of one form has to be made in the other
    // too.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(s[k], QN::ZRB::TK::sineWithinQuarterTurn(r[k])) << r[k];
}

// The fold into a quarter turn must keep the sign and the value at every turn and half turn, and both
// ends of the range.
TEST(QuarterTurnSine, FollowsTheSineOverTwoTurnsEitherWay)
{
    const double fourPi = 4.0 * std::numbers::pi;
    double worst = 0.0;
    for (int i = -8000; i <= 8000; ++i)
    {
        // Steps of pi / 2000 land on each quarter turn, where the fold changes over, up to
        // rounding.
        const float x = float(fourPi * i / 8000.0);
        worst = std::max(worst, std::fabs(double(QN::ZRB::TK::sineWithinTwoTurns(x)) - std::sin(double(x))));
    }
    EXPECT_LT(worst, 1e-6);
    EXPECT_TRUE(std::isnan(QN::ZRB::TK::sineWithinTwoTurns(std::nanf(""))));
}
