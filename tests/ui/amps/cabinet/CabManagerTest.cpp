#include "ui/amps/cabinet/CabManager.h"

#include <gtest/gtest.h>

namespace
{
using P = juce::Point<double>;

// A cabinet with one cone (both centres at (100, 80)) and one with two, radius 50.
CabManager singleCone()
{
    CabManager cones;
    cones.setup(100.0, {100.0, 80.0}, {100.0, 80.0});
    return cones;
}

CabManager twoCones()
{
    CabManager cones;
    cones.setup(100.0, {100.0, 100.0}, {300.0, 120.0});
    return cones;
}

TEST(CabManager, PointsAreMovedIntoTheirConeAndHalf)
{
    struct Case
    {
        bool single;
        P point;
        int cone;
        P expected;
    };
    const Case cases[] = {
        {true, {130, 80}, 0, {100, 80}},   // the first microphone keeps to the left half
        {true, {130, 80}, 1, {130, 80}},
        {true, {70, 80}, 0, {70, 80}},
        {true, {70, 80}, 1, {100, 80}},    // the second to the right half
        {false, {120, 110}, 0, {120, 110}}, // inside stays
        {false, {400, 120}, 1, {350, 120.5}}, // outside goes onto the rim, level points one point off the line
        {false, {100, 300}, 0, {100.25, 150}},
    };
    for (const auto& c : cases)
    {
        const CabManager cones = c.single ? singleCone() : twoCones();
        const P moved = cones.pointInCone(c.point, c.cone);
        EXPECT_NEAR(moved.x, c.expected.x, 0.01) << c.point.toString() << " cone " << c.cone;
        EXPECT_NEAR(moved.y, c.expected.y, 0.01) << c.point.toString() << " cone " << c.cone;
    }
}

// The inside test is strict: a point on the rim is answered by the rim point in its direction, the same point
// up to the one point the level line is taken off by.
TEST(CabManager, APointOnTheRimIsNotInside)
{
    const CabManager cones = twoCones();
    const P onRim{150.0, 100.0};
    const P answered = cones.pointInCone(onRim, 0);
    EXPECT_NE(answered, onRim);
    EXPECT_LT(answered.getDistanceFrom(onRim), 1.0);
    EXPECT_NEAR(answered.getDistanceFrom(cones.coneCenter(0)), 50.0, 1e-9);
}

TEST(CabManager, ConstrainedXKeepsThePointsHeightOnItsSide)
{
    const CabManager cones = twoCones();
    struct Case
    {
        P point;
        double expected;
    };
    const Case cases[] = {
        {{110, 90}, 110},  // inside: unchanged
        {{400, 100}, 150}, // level with the centre: the rim's right
        {{-50, 100}, 50},  // and its left
        {{200, 130}, 100 + 40}, // 30 below the centre: √(50² − 30²) = 40 out
        {{200, 400}, 100},  // below the cone: clamped to its bottom, the centre's x
    };
    for (const auto& c : cases) EXPECT_NEAR(cones.constrainedXForPoint(c.point, 0), c.expected, 1e-4) << c.point.toString();
}

TEST(CabManager, AxisValuesOfPoints)
{
    const CabManager cones = twoCones();
    struct Case
    {
        P point;
        int cone;
        float axis, x;
    };
    const Case cases[] = {
        {{100, 100}, 0, 0.0f, 0.0f},  // the centre
        {{100, 80}, 0, 0.0f, 0.0f},   // straight above inside: the vertical axis is off
        {{125, 100}, 0, 0.5f, 0.5f},
        {{75, 110}, 0, 0.5f, -0.5f},
        {{500, 120}, 1, 1.0f, 1.0f},  // outside: on the rim
        {{0, 100}, 0, 1.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(cones.axisValueOfPoint(c.point, c.cone), c.axis, 1e-3) << c.point.toString();
        EXPECT_NEAR(cones.xAxisValueOfPoint(c.point, c.cone), c.x, 1e-3) << c.point.toString();
        EXPECT_EQ(cones.yAxisValueOfPoint(c.point, c.cone), 0.0f);
    }
}

TEST(CabManager, PositionsOfStoredValues)
{
    struct Case
    {
        bool single;
        float value;
        int cone;
        double expected;
    };
    const Case cases[] = {
        {false, 0.5f, 0, 125.0},  {false, 0.5f, 1, 325.0}, {false, -1.0f, 1, 250.0},
        {true, 0.5f, 0, 75.0},    {true, 0.5f, 1, 125.0},  // the single cone's halves whatever the sign
        {true, -0.5f, 1, 125.0},  {true, -0.25f, 0, 87.5},
    };
    for (const auto& c : cases)
    {
        const CabManager cones = c.single ? singleCone() : twoCones();
        EXPECT_DOUBLE_EQ(cones.xPositionForAxis(c.value, c.cone), c.expected) << c.value << " cone " << c.cone;
        EXPECT_DOUBLE_EQ(cones.yPositionForAxis(c.value, c.cone), cones.coneCenter(c.cone).y);
    }
}

TEST(CabManager, OneConeWhenTheCentresShareTheirX)
{
    CabManager cones;
    EXPECT_EQ(cones.radius(), 0.0);
    cones.setup(60.0, {10.0, 20.0}, {10.0, 90.0});
    EXPECT_TRUE(cones.isSingleCone());
    EXPECT_EQ(cones.radius(), 30.0);
    EXPECT_FALSE(twoCones().isSingleCone());
}
} // namespace
