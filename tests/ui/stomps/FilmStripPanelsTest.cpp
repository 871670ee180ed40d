#include "tests/ui/stomps/StompPanelFixture.h"

#include "tests/ui/kit/SyntheticPointer.h"

#include <gtest/gtest.h>

namespace
{
using FilmStripPanels = StompPanelTest;

constexpr int delay = 0, delayLevel = 0, delayBypass = 4;
} // namespace

// A drag up the knob turns it, and the turn reaches the core's parameter.
TEST_F(FilmStripPanels, TurningAKnobSetsItsParameterInTheCore)
{
    open(delay);
    UXButton& knob = *control(delayLevel);
    const float before = value(delayLevel);
    SyntheticPointer finger(*panel);
    const auto centre = knob.getBounds().getCentre().toFloat();
    finger.drag(centre, {0.0f, -40.0f}, 8, 0, 0);
    Platform::MainQueue::main().drain();
    EXPECT_GT(value(delayLevel), before + 0.2f);
    EXPECT_FLOAT_EQ(value(delayLevel), knob.value());
}

// A tap on the footswitch bypasses or engages the effect; the LED is lit exactly while it runs.
TEST_F(FilmStripPanels, TheFootswitchSwitchesTheBypassAndTheLedFollows)
{
    open(delay);
    ASSERT_NE(panel->onOffSwitch, nullptr);
    ASSERT_EQ(panel->onOffSwitch->tag(), delayBypass);
    SyntheticPointer finger(*panel);
    for (const float bypassed : {0.0f, 1.0f})
    {
        finger.tap(panel->onOffSwitch->getBounds().getCentre().toFloat());
        Platform::MainQueue::main().drain();
        EXPECT_EQ(value(delayBypass), bypassed);
        EXPECT_EQ(panel->onOffLed->isVisible(), bypassed == 0.0f);
    }
}
