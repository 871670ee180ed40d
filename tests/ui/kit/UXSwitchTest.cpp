/*
 * Presses, releases and taps a UXSwitch and checks that its value flips at the touch start, while
 * the release ends the hold timer and reports the touch up.
 */
#include "ui/kit/UXSwitch.h"

#include "tests/ui/kit/SyntheticPointer.h"

TEST(UXSwitch, EachTouchStartFlipsTheValueAndLightsItAndTheTouchEndStopsTheHold)
{
    UXSwitch control;
    control.setBounds(0, 0, 40, 60);
    control.setVisible(true);
    // The action may be empty: the test asks only whether the hold's timer runs between press and
    // release.
    control.setTimerAction([] {}, 1.5f);
    int valueChanged = 0, touchUpInside = 0;
    control.onValueChanged = [&] { ++valueChanged; };
    control.onTouchUpInside = [&] { ++touchUpInside; };
    SyntheticPointer finger(control);

    finger.press({20, 30});
    EXPECT_EQ(control.value(), 1.0f);
    EXPECT_TRUE(control.isHighlighted());
    EXPECT_EQ(valueChanged, 1); // at the touch start, before the finger lifts
    EXPECT_TRUE(control.isTimerRunning());
    finger.release();
    EXPECT_FALSE(control.isTimerRunning());
    EXPECT_EQ(touchUpInside, 1);

    finger.tap({20, 30});
    EXPECT_EQ(control.value(), 0.0f);
    EXPECT_FALSE(control.isHighlighted());
    EXPECT_EQ(valueChanged, 2);

    control.setValue(0.4f); // a value set from outside lights it without an event
    EXPECT_TRUE(control.isHighlighted());
    EXPECT_EQ(valueChanged, 2);
    // 0.4 counts as on, so the flip goes to 0 and not to 1.
    finger.tap({20, 30});
    EXPECT_EQ(control.value(), 0.0f);
}
