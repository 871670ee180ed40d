#include "dsp/blocks/filters/FlatEndCurve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace QN::ZRB::TK;

namespace
{
// Seven points over [-3, 3], flat beyond both ends, and their curve.
void buildSevenPoints(TransferCurveTable& table, FlatEndCurve& curve)
{
    const float values[] = {-0.75f, -0.5f, 0.125f, 0.3f, 0.2f, 0.9f, 1.1f};
    table.setTable(values, 7, -3.0f, 3.0f, 0.0f, 0.0f);
    curve.build(table);
}
} // namespace

// One value or four at once, a read gives the table's own: inside the range, on its grid points and
// ends, just inside them, beyond them and for the infinities and NaN.
TEST(FlatEndCurve, ReadsGiveTheTableReads)
{
    TransferCurveTable table;
    FlatEndCurve curve;
    buildSevenPoints(table, curve);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Float4 groups[] = {{-3.0f, 3.0f, 0.0f, 1.0f},          {-2.9999998f, 2.9999998f, 0.37f, -1.23f},
                             {-3.0000002f, 3.0000002f, 5.0f, -7.0f}, {nan, inf, -inf, 1e30f},
                             {-1e30f, 2.5f, -2.5f, 1e-30f}};
    for (const Float4& x : groups)
    {
        const Float4 four = curve(x);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(table.lookup(x[k]), four[k]) << x[k];
            EXPECT_EQ(table.lookup(x[k]), curve(x[k])) << x[k];
        }
    }
    for (int k = -4000; k <= 4000; ++k)
    {
        const float x = 0.001f * float(k);
        ASSERT_EQ(table.lookup(x), curve(x)) << x;
        ASSERT_EQ(table.lookup(x), curve(Float4{} + x)[2]) << x;
    }
}

// A read at a position stops at the given top, inside the last cell or short of it, and reads the first
// entry for NaN and below 0; between, the position is the grid's.
TEST(FlatEndCurve, PositionReadsStopAtTheirTop)
{
    TransferCurveTable table;
    FlatEndCurve curve;
    buildSevenPoints(table, curve);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float position, top, expected;
    };
    const Case cases[] = {
        {2.5f, 6.0f, 0.2125f}, {5.99f, 5.99f, 0.9f + 0.99f * 0.2f},    {9.0f, 5.99f, 0.9f + 0.99f * 0.2f},
        {7.0f, 6.0f, 1.1f},    {3.5f, 2.25f, 0.125f + 0.25f * 0.175f}, {-1.0f, 6.0f, -0.75f},
        {nan, 6.0f, -0.75f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(curve.atPosition(c.position, c.top), c.expected, 1e-6f) << c.position << " " << c.top;
        EXPECT_EQ(curve.atPosition(Float4{} + c.position, c.top)[1], curve.atPosition(c.position, c.top));
    }
}
