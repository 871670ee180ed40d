#include "ui/main/controls/ControlsScreen.h"

#include "platform/services/AppFolders.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"

#include <gtest/gtest.h>

namespace
{
template <typename Control> Control& childOf(juce::Component& screen)
{
    for (juce::Component* child : screen.getChildren())
        if (auto* control = dynamic_cast<Control*>(child); control && !dynamic_cast<const UXSwitch*>(child) ==
                                                              !std::is_base_of_v<UXSwitch, Control>)
            return *control;
    throw std::logic_error("no such control on the sheet");
}

juce::Colour centreColour(juce::Component& screen, const juce::Component& child)
{
    const juce::Image shot = screen.createComponentSnapshot(child.getBounds(), true, 1.0f);
    return shot.getPixelAt(shot.getWidth() / 2, shot.getHeight() / 2);
}
} // namespace

// The sheet as a user tries it: the knob turned by a drag shows its value in the digits, and the toggle
// tapped lights the lamp beside it.
TEST(ControlsScreen, TheKnobDrivesTheDigitsAndTheToggleTheLamp)
{
    // The build's images, whatever folder an earlier test drew from.
    ImageStore::shared().setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
    ControlsScreen screen(Idiom::tablet);
    screen.setVisible(true);
    SyntheticPointer finger(screen);
    UXKnob& knob = childOf<UXKnob>(screen);
    const UXDigitLabel& digits = childOf<UXDigitLabel>(screen);
    ASSERT_EQ(digits.imageNames(), (std::vector<std::string>{"Digit5", "Digit.", "Digit0"}));

    // 20 frames of a 101-frame film at 2 points a frame: 5.0 goes to 7.0.
    finger.drag(knob.getBounds().getCentre().toFloat(), {0.0f, -40.0f}, 4, 0, 0);
    EXPECT_FLOAT_EQ(knob.value(), 0.7f);
    EXPECT_EQ(digits.imageNames(), (std::vector<std::string>{"Digit7", "Digit.", "Digit0"}));

    UXSwitch& toggle = childOf<UXSwitch>(screen);
    const juce::Component* lamp = nullptr;
    for (juce::Component* child : screen.getChildren())
        if (child->getWidth() == 16 && child->getHeight() == 16) lamp = child;
    ASSERT_NE(lamp, nullptr);
    const juce::Colour dark = centreColour(screen, *lamp);
    finger.tap(toggle.getBounds().getCentre().toFloat());
    EXPECT_EQ(toggle.value(), 1.0f);
    EXPECT_GT(centreColour(screen, *lamp).getBrightness(), dark.getBrightness() + 0.2f);
}
