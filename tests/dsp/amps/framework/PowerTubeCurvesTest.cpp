#include "dsp/amps/framework/PowerTubeCurves.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::FX::VN3;

namespace
{
const PowerTubeCharacteristic asymmetric{-4.0f, 4.0f, {-29.75f, -26.532f, 0.0f, 27.004f, 29.165f}, -0.049007f,
                                         0.00000057f, {300, 367, 420}, {300, 365, 420}};
const PowerTubeCharacteristic offsetRest{-0.25f, 0.25f, {-7.2029f, -6.8681f, -0.030996f, 6.9411f, 7.2039f},
                                         -0.052222f, -0.0043159f, {320, 460, 520}, {320, 454, 520}};
} // namespace

TEST(PowerTubeCurves, PassThroughTheKnownValuesAtTheMiddleBreakpoints)
{
    for (const auto& tube : {asymmetric, offsetRest})
    {
        const auto curves = fitPowerTubeCurves(tube, 1201);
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
    EXPECT_NEAR(curves.curve(0, 0)[601] - curves.curve(0, 0)[600], curves.curve(0, 4)[601] - curves.curve(0, 4)[600],
                1e-3f);
    // Driving hard draws more current (the currents are negative).
    EXPECT_LT(curves.curve(1, 4)[1200], curves.curve(1, 4)[600]);
}
