/*
 * Checks conversions between a value range and 0..1, in both directions, for linear, logarithmic
 * and point-by-point curves. Expected values are worked out by hand, except in the last test,
 * which compares a converter with its clone.
 */
#include "dsp/blocks/units/FloatConverter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::VNK::DataFilter;

TEST(FloatConverter, LinearAndLogarithmic)
{
    const auto norm = makeNormConverter(20.0f, 20000.0f);
    EXPECT_FLOAT_EQ(10010.0f, norm->fromNormalized(0.5f));
    EXPECT_FLOAT_EQ(0.5f, norm->toNormalized(10010.0f));
    // The line simply goes on below 0: 20 - 1 * 19980 = -19960.
    EXPECT_FLOAT_EQ(-19960.0f, norm->fromNormalized(-1.0f)); // no clamp

    const auto log = makeLogNormConverter(20.0f, 20000.0f);
    EXPECT_FLOAT_EQ(20.0f, log->fromNormalized(0.0f));
    EXPECT_NEAR(20000.0f, log->fromNormalized(1.0f), 0.01f);
    // Halfway on a logarithmic scale is the geometric mean, sqrt(20 * 20000) = 632.46.
    EXPECT_NEAR(632.46f, log->fromNormalized(0.5f), 0.01f);
    EXPECT_NEAR(0.5f, log->toNormalized(632.46f), 1e-5f);
    EXPECT_FLOAT_EQ(19980.0f, log->span);
}

TEST(FloatConverter, CustomCurveHoldsItsEnds)
{
    // toNormalized reads these pairs from first to second number, fromNormalized from second to
    // first. So 0.25 goes to 0.4, while 0.25 comes back as 0.25 / 0.8 * 0.5 = 0.15625; inputs
    // beyond the ends give the end values.
    const auto rising = makeCustomConverter({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    struct Case
    {
        float in, to, from;
    } cases[] = {{0.25f, 0.4f, 0.15625f},
                 {-1.0f, 0.0f, 0.0f},
                 {2.0f, 1.0f, 1.0f},
                 {0.5f, 0.8f, 0.3125f},
                 {1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(c.to, rising->toNormalized(c.in)) << c.in;
        EXPECT_FLOAT_EQ(c.from, rising->fromNormalized(c.in)) << c.in;
    }
    EXPECT_FLOAT_EQ(0.25f, rising->fromNormalized(0.4f));
    EXPECT_FLOAT_EQ(0.75f, rising->fromNormalized(0.9f));

    const auto falling = makeCustomConverter({{0.0f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(0.75f, falling->toNormalized(0.25f));
    EXPECT_FLOAT_EQ(0.25f, falling->fromNormalized(0.75f));
    // On a falling curve the lowest normalized value belongs to the last point, so -3 gives 1 and
    // 3 gives 0.
    EXPECT_FLOAT_EQ(1.0f, falling->fromNormalized(-3.0f));
    EXPECT_FLOAT_EQ(0.0f, falling->fromNormalized(3.0f));
}

TEST(FloatConverter, CloneGivesEqualResults)
{
    std::vector<std::unique_ptr<FloatConverter>> converters;
    converters.push_back(makeNormConverter(-12.0f, 12.0f));
    converters.push_back(makeLogNormConverter(0.1f, 10.0f));
    converters.push_back(makeCustomConverter({{0.0f, 0.0f}, {3.0f, 0.2f}, {10.0f, 1.0f}}));
    for (const auto& c : converters)
    {
        const auto copy = c->clone();
        for (float x : {-0.5f, 0.0f, 0.3f, 0.77f, 1.0f, 1.5f})
        {
            EXPECT_EQ(c->fromNormalized(x), copy->fromNormalized(x));
            // The square keeps v positive, as a logarithm needs, and at x = 1.5 v is 11.45, past
            // the upper end of the last two ranges.
            const float v = 0.2f + 5.0f * x * x;
            EXPECT_EQ(c->toNormalized(v), copy->toNormalized(v));
        }
    }
}
