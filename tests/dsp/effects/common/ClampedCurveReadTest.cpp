#include "dsp/effects/common/ClampedCurveRead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using QN::ZRB::TK::TransferCurveTable;

namespace
{
// A soft clipper over [-2, 2] in 33 entries, flat outside its range; its end entries lie close to their
// neighbours, so the clamped read must give the lookup's value for every float.
void buildFlatEnded(TransferCurveTable& curve)
{
    float values[33];
    for (int i = 0; i < 33; ++i)
        values[i] = std::tanh(-2.0f + 0.125f * float(i));
    curve.setTable(values, 33, -2.0f, 2.0f, 0.0f, 0.0f);
}
} // namespace

TEST(ClampedCurveRead, ReadsAFlatEndedCurveAsItsLookupDoesInsideAndOutsideItsRange)
{
    TransferCurveTable curve;
    buildFlatEnded(curve);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Cell edges, the last cell's inside, both ends exactly, just past them, far outside and the infinities.
    for (const float x : {-2.0f, -1.875f, -0.3f, 0.0f, 1.0f / 3.0f, 1.9999999f, 2.0f, 2.0000002f, -2.0000002f,
                          -1e30f, 1e30f, inf, -inf})
        EXPECT_EQ(readClampedCurve(curve, x), curve.lookup(x)) << x;
    for (int i = 0; i <= 4000; ++i)
    {
        const float x = -3.0f + 0.0015f * float(i);
        ASSERT_EQ(readClampedCurve(curve, x), curve.lookup(x)) << x;
    }
}

TEST(ClampedCurveRead, ANanReadsTheFirstEntry)
{
    TransferCurveTable curve;
    buildFlatEnded(curve);
    EXPECT_EQ(readClampedCurve(curve, std::numeric_limits<float>::quiet_NaN()), curve.table[0]);
}
