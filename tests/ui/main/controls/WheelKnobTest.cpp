/*
 * Drags a 30-frame wheel to a start frame, snaps it, and checks the frame shown and whether the
 * change callback ran.
 */
#include "ui/main/controls/WheelKnob.h"

#include "tests/ui/main/controls/ControlsTestSupport.h"

TEST(WheelKnob, SnapsToTheNearestOfFrames0_10_20RoundTheWheelAndSaysSoWhenItMoved)
{
    struct Case
    {
        float from;
        int to;
    };
    // Ties go to the lower frame, as 15 to 10; 26 wraps to 0, 4 steps away against 6 back to 20.
    const Case cases[] = {{0, 0},   {4, 0},   {5, 0},   {6, 10},  {10, 10},
                          {15, 10}, {16, 20}, {25, 20}, {26, 0},  {29, 0}};
    for (const Case& c : cases)
    {
        WheelKnob wheel;
        bindColumn(wheel, 30);
        lift(wheel, pressAndDrag(wheel, {0, -2.0f * c.from}));
        ASSERT_EQ(wheel.currentValue(), c.from);
        int valueChanged = 0;
        // Set after the drag, so it counts the snap alone.
        wheel.onValueChanged = [&] { ++valueChanged; };
        wheel.moveToSnappedValue();
        EXPECT_EQ(frameSeen(wheel), c.to) << c.from;
        EXPECT_EQ(valueChanged, c.from == static_cast<float>(c.to) ? 0 : 1) << c.from;
    }
}
