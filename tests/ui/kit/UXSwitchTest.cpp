#include "ui/kit/UXSwitch.h"

#include "tests/ui/kit/TouchTestSupport.h"

namespace
{
struct Events
{
    int valueChanged = 0;
    int touchUpInside = 0;
};

void listen(UXButton& control, Events& events)
{
    control.onValueChanged = [&events] { ++events.valueChanged; };
    control.onTouchUpInside = [&events] { ++events.touchUpInside; };
}
} // namespace

TEST(UXSwitch, EachTouchStartFlipsTheValueAndLightsItAndTheTouchEndStopsTheHold)
{
    UXSwitch control;
    control.setBounds(0, 0, 40, 60);
    control.setTimerAction([] {}, 1.5f);
    Events events;
    listen(control, events);
    Finger finger(control);

    finger.down({20, 30});
    EXPECT_EQ(control.value(), 1.0f);
    EXPECT_TRUE(control.isHighlighted());
    EXPECT_EQ(events.valueChanged, 1); // at the touch start, before the finger lifts
    EXPECT_TRUE(control.isTimerRunning());
    finger.up();
    EXPECT_FALSE(control.isTimerRunning());
    EXPECT_EQ(events.touchUpInside, 1);

    finger.tap({20, 30});
    EXPECT_EQ(control.value(), 0.0f);
    EXPECT_FALSE(control.isHighlighted());
    EXPECT_EQ(events.valueChanged, 2);

    control.setValue(0.4f); // a value set from outside lights it without an event
    EXPECT_TRUE(control.isHighlighted());
    EXPECT_EQ(events.valueChanged, 2);
    finger.tap({20, 30});
    EXPECT_EQ(control.value(), 0.0f);
}
