#include "ui/kit/UXThreeWaySwitch.h"

#include "tests/ui/kit/TouchTestSupport.h"
#include "ui/kit/ImageStore.h"

#include <array>

namespace
{
const std::array<juce::Colour, 3> positionColours{juce::Colours::red, juce::Colours::green, juce::Colours::blue};

// A folder of images "Pos0" .. "Pos2", one colour each, as the store's folder while the test runs.
class UXThreeWaySwitchImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.createDirectory());
        for (size_t i = 0; i < positionColours.size(); ++i)
        {
            juce::FileOutputStream out(folder.getChildFile("Pos" + juce::String(i) + ".png"));
            ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(solidImage(4, 4, positionColours[i]).image, out));
        }
        previous = ImageStore::shared().folder();
        ImageStore::shared().setFolder(folder);
    }
    void TearDown() override
    {
        ImageStore::shared().setFolder(previous);
        folder.deleteRecursively();
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("vantor-three-way", "", false);
    juce::File previous;
};

juce::Colour shownColour(const UXThreeWaySwitch& control)
{
    return control.shownImage().image.getPixelAt(0, 0);
}
} // namespace

TEST_F(UXThreeWaySwitchImages, StatesCycleBothWaysShowingTheirImages)
{
    UXThreeWaySwitch control;
    control.setBounds(0, 0, 40, 60);
    control.setImageNames({"Pos0", "Pos1", "Pos2"});
    EXPECT_FALSE(control.shownImage().isValid()); // taking the names draws nothing yet

    int valueChanged = 0;
    control.onValueChanged = [&] {
        ++valueChanged;
        control.nextState();
    };
    Finger finger(control);
    for (int expected : {1, 2, 0, 1})
    {
        finger.tap({20, 30});
        EXPECT_EQ(control.internalState(), expected);
        EXPECT_EQ(shownColour(control), positionColours[static_cast<size_t>(expected)]);
    }
    EXPECT_EQ(valueChanged, 4);

    for (int expected : {0, 2, 1})
    {
        control.previousState();
        EXPECT_EQ(control.internalState(), expected);
        EXPECT_EQ(shownColour(control), positionColours[static_cast<size_t>(expected)]);
    }

    control.setInternalState(7); // no image of that state: the last one stays
    EXPECT_EQ(control.internalState(), 7);
    EXPECT_EQ(shownColour(control), positionColours[1]);
}
