/*
 * Checks a clipper that passes small values unchanged, bends them along a parabola between knee
 * start and knee end, and holds a constant limit beyond. The tests cover values and clip counting,
 * slopes at the joins, and agreement between shape and its branch-free twin. The knees are set
 * before any sample is shaped, and the two sides are independent.
 */
#include "dsp/blocks/filters/QuadraticKneeClipper.h"

#include "dsp/blocks/filters/Float4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using QN::ZRB::TK::QuadraticKneeClipper;

TEST(QuadraticKneeClipper, ShapesBothSides)
{
    QuadraticKneeClipper c;
    // Each side takes its limit, then its knee start; the end lies as far past the limit as the
    // start lies before it: 2 * 1.0 - 0.5 = 1.5.
    c.setKnees(1.0f, 0.5f, -1.0f, -0.5f);
    EXPECT_FLOAT_EQ(1.5f, c.upperKneeEnd);
    EXPECT_FLOAT_EQ(-1.5f, c.lowerKneeEnd);
    struct Case
    {
        // Inside the knee, y = x - (x - start)^2 / (2 * (end - start)), so 1.0 gives 1 - 0.25 / 2
        // = 0.875. A sample exactly at the start counts as clipped though its value is unchanged.
        float x, y;
        int counted;
    } cases[] = {{0.4f, 0.4f, 0}, {0.0f, 0.0f, 0}, {-0.4f, -0.4f, 0},   {0.5f, 0.5f, 1},   {1.0f, 0.875f, 1},
                 {1.5f, 1.0f, 1}, {7.0f, 1.0f, 1}, {-1.0f, -0.875f, 1}, {-2.0f, -1.0f, 1}, {-1.5f, -1.0f, 1}};
    for (const auto& k : cases)
    {
        const int before = c.clipCount;
        EXPECT_FLOAT_EQ(k.y, c.shape(k.x)) << k.x;
        EXPECT_EQ(k.counted, c.clipCount - before) << k.x;
    }
}

TEST(QuadraticKneeClipper, KneeIsContinuousWithUnitAndZeroSlope)
{
    QuadraticKneeClipper c;
    c.setPositiveKnee(0.9f, 0.6f);
    c.setNegativeKnee(-0.7f, -0.2f);
    const float h = 1e-3f;
    for (float k : {0.6f, -0.2f})
        EXPECT_NEAR(1.0f, (c.shape(k + h) - c.shape(k - h)) / (2 * h), 2e-3f) << k;
    for (float e : {c.upperKneeEnd, c.lowerKneeEnd})
        EXPECT_NEAR(0.0f, (c.shape(e + h) - c.shape(e - h)) / (2 * h), 2e-3f) << e;
    EXPECT_NEAR(0.9f, c.shape(c.upperKneeEnd - 1e-4f), 1e-6f);
}

// The branch-free form gives shape's bits in every region, at the region edges, beyond them and on NaN,
// as a float and lane for lane on vectors.
TEST(QuadraticKneeClipper, LanesGiveTheValuesOfShape)
{
    QuadraticKneeClipper c;
    c.setKnees(0.7f, 0.3f, -0.2f, -0.1f);
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> xs{
        c.lowerKneeEnd, c.lowerKneeStart, c.upperKneeStart, c.upperKneeEnd, 0.0f, -0.0f, inf,
        -inf,           std::nanf("")};
    for (float x = -2.0f; x < 2.0f; x += 0.0137f)
        xs.push_back(x);
    // Comparing bits tells -0.0 from 0.0, which == would not; NaNs map to one pattern because
    // their payload may differ.
    const auto bits = [](float v)
    {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return std::isnan(v) ? 0x7fc00000u : b;
    };
    // Windows advance by one float, so values move through the lanes and NaN shares vectors with
    // ordinary numbers.
    for (size_t i = 0; i + 4 <= xs.size(); ++i)
    {
        const QN::ZRB::TK::Float4 lanes = c.shapeLanes(QN::ZRB::TK::loadFloat4(&xs[i]));
        EXPECT_EQ(bits(c.shape(xs[i])), bits(c.shapeLanes(xs[i]))) << xs[i];
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(bits(c.shape(xs[i + size_t(k)])), bits(lanes[k])) << xs[i + size_t(k)];
    }
}
