/*
 * Checks the three-halves power law for five types, then the lookup tables that replace costly
 * functions in the pentode model and in the current curve. Table results get wider tolerances than
 * direct ones, because a table interpolates between its breakpoints.
 */
#include "dsp/amps/framework/ChildLangmuir.h"
#include "dsp/amps/framework/KorenPentode.h"

#include <gtest/gtest.h>

#include <cmath>

using QN::ZRB::FX::VN3::childLangmuirCurrent;

TEST(ChildLangmuir, ThreeHalvesPowerAboveZeroAndNothingBelow)
{
    const float perveance[] = {0.00031f, 0.000269f, 0.00396f, 0.0007709097f, 0.0001f};
    for (int type = 0; type < 5; ++type)
    {
        for (float v : {-50.0f, -1e-3f, 0.0f})
            EXPECT_EQ(childLangmuirCurrent(type, v), 0.0f) << type;
        for (float v : {0.25f, 4.0f, 300.0f})
            EXPECT_NEAR(childLangmuirCurrent(type, v), perveance[type] * std::pow(v, 1.5f),
                        1e-6f * perveance[type] * std::pow(v, 1.5f))
                << type;
    }
    // A type outside the list gives the last type's current, here 0.0001 * 4^1.5 = 0.0008.
    EXPECT_EQ(childLangmuirCurrent(-3, 4.0f), childLangmuirCurrent(4, 4.0f));
}


TEST(KorenPentode, TablesFollowTheirFunctionsAndContinueStraight)
{
    QN::ZRB::FX::VN3::KorenPentode pentode;
    pentode.prepare(60.0f, 11.0f, 24.0f, 650.0f, 1.35f);
    EXPECT_TRUE(pentode.ready);
    EXPECT_FLOAT_EQ(pentode.inverseMu, 1.0f / 11.0f);
    for (float x : {-20.0f, -1.0f, 0.0f, 3.0f, 20.0f})
        EXPECT_NEAR(pentode.softplus.lookup(x), std::log1p(std::exp(x)), 2e-3f) << x;
    EXPECT_NEAR(pentode.softplus.lookup(30.0f), 30.0f, 0.05f); // slope 1 above the range
    // The tolerance is 1 % of the value but not below 0.01, so that x = 0, where the power is 0,
    // keeps a usable margin.
    for (float x : {0.0f, 10.0f, 100.0f})
        EXPECT_NEAR(pentode.power.lookup(x), std::pow(x, 1.35f), 0.01f * std::max(1.0f, std::pow(x, 1.35f))) << x;
    for (float x : {0.0f, 0.5f, 5.0f, 20.0f})
        EXPECT_NEAR(pentode.arctangent.lookup(x), std::atan(x), 1e-3f) << x;
    pentode.release();
    EXPECT_FALSE(pentode.ready);

    QN::ZRB::TK::BreakpointTable curve;
    // Eleven points from -10 to 10 lie 2 apart, so 4 falls on a breakpoint and gives 4^1.5 = 8
    // without interpolation error, while -5 lies between two points that are both 0.
    curve.allocateUniform(11, -10.0f, 10.0f);
    QN::ZRB::FX::VN3::fillChildLangmuirCurve(curve, 0.0f, 0.0f);
    EXPECT_EQ(curve.lookup(-5.0f), 0.0f);
    EXPECT_NEAR(curve.lookup(4.0f), 0.00031f * 8.0f, 1e-6f);
}
