/*
 * Taps a UXThreeWaySwitch through its states and compares the picture it shows with the colour
 * made for each state. The fixture writes one small PNG per state into a test folder and points
 * the shared ImageStore there, so the switch finds its pictures by name. The step to the next
 * state is made by the test's own onValueChanged handler.
 */
#include "ui/kit/UXThreeWaySwitch.h"

#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/ImageStore.h"

#include <array>

namespace
{
const std::array<juce::Colour, 3> positionColours{juce::Colours::red, juce::Colours::green, juce::Colours::blue};

// Images "Pos0" .. "Pos2", one colour each, in the folder the shared store reads while the test runs.
class UXThreeWaySwitchImages : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        const juce::File folder(path("Images"));
        ASSERT_TRUE(folder.createDirectory());
        for (size_t i = 0; i < positionColours.size(); ++i)
        {
            juce::Image image(juce::Image::ARGB, 4, 4, true);
            image.clear(image.getBounds(), positionColours[i]);
            // The stream closes at the end of each round, so every file is complete before the
            // store reads it.
            juce::FileOutputStream out(folder.getChildFile("Pos" + juce::String(i) + ".png"));
            ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
        }
        // The store is shared by the whole test executable, so its folder is kept here and put
        // back in TearDown.
        previous = ImageStore::shared().folder();
        ImageStore::shared().setFolder(folder);
    }
    void TearDown() override
    {
        ImageStore::shared().setFolder(previous);
        TestFolder::TearDown();
    }

    juce::File previous;
};

// Each picture has one colour throughout, so a single pixel tells which one is shown.
juce::Colour shownColour(const UXThreeWaySwitch& control)
{
    return control.shownImage().image.getPixelAt(0, 0);
}
} // namespace

TEST_F(UXThreeWaySwitchImages, StatesCycleBothWaysShowingTheirImages)
{
    UXThreeWaySwitch control;
    control.setBounds(0, 0, 40, 60);
    control.setVisible(true);
    control.setImageNames({"Pos0", "Pos1", "Pos2"});
    EXPECT_FALSE(control.shownImage().isValid()); // taking the names draws nothing yet

    int valueChanged = 0;
    control.onValueChanged = [&] {
        ++valueChanged;
        control.nextState();
    };
    SyntheticPointer finger(control);
    // One step per tap from state 0, and from 2 it wraps round to 0.
    for (int expected : {1, 2, 0, 1})
    {
        finger.tap({20, 30});
        EXPECT_EQ(control.internalState(), expected);
        EXPECT_EQ(shownColour(control), positionColours[static_cast<size_t>(expected)]);
    }
    EXPECT_EQ(valueChanged, 4);

    // Starts from state 1, where the taps ended, and wraps from 0 back to 2.
    for (int expected : {0, 2, 1})
    {
        control.previousState();
        EXPECT_EQ(control.internalState(), expected);
        EXPECT_EQ(shownColour(control), positionColours[static_cast<size_t>(expected)]);
    }

    // The state is taken without a range check, and green from state 1 remains.
    control.setInternalState(7); // no image of that state: the last one stays
    EXPECT_EQ(control.internalState(), 7);
    EXPECT_EQ(shownColour(control), positionColours[1]);
}
