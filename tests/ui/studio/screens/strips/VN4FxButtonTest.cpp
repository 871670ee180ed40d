/*
 * Checks the FX button's looks and the channel picker's rows, each without a studio or a project.
 * The button test walks one button through the combinations of selected and frozen, then counts
 * layout passes. The picker test changes the number of inputs and records which choices reach the
 * delegate.
 */
#include "ui/studio/screens/strips/VN4FxButton.h"
#include "tests/ui/kit/GuiEnvironment.h"
#include "ui/studio/screens/strips/ChannelSelectionViewController.h"

#include <gtest/gtest.h>

namespace
{
// A small image of one flat colour, so that a single pixel tells which image the button chose.
NamedImage filled(juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    image.clear(image.getBounds(), colour);
    return {image, 1.0f};
}
} // namespace

// The three looks: off shows the normal image, live the selected one, frozen the frozen one (even when
// also selected); the frozen state carries its own bit.
TEST(VN4FxButton, eachStateShowsItsLookAndFreezingRelaysOutOnlyOnAChange)
{
    VN4FxButton button;
    const auto off = filled(juce::Colours::grey), on = filled(juce::Colours::orange),
               frozen = filled(juce::Colours::blue);
    button.setImage(0, off);
    button.setImage(VN4FxButton::selectedState, on);
    button.setImage(VN4FxButton::frozenState, frozen);
    const struct
    {
        bool selected, frozen;
        int state;
        juce::Colour seen;
    } cases[] = {
        {false, false, 0, juce::Colours::grey},
        {true, false, VN4FxButton::selectedState, juce::Colours::orange},
        {false, true, VN4FxButton::frozenState, juce::Colours::blue},
        {true, true, VN4FxButton::frozenState | VN4FxButton::selectedState, juce::Colours::blue},
    };
    // The button is reused, so each row must also undo what the row before it set.
    for (const auto& c : cases)
    {
        button.setSelected(c.selected);
        button.setFreezed(c.frozen);
        EXPECT_EQ(button.state(), c.state);
        EXPECT_EQ(button.imageForState(button.state()).image.getPixelAt(1, 1), c.seen) << c.state;
    }
    // The last row left the button frozen, so freezing it again is no change and must not cost a
    // layout pass.
    const int passes = button.layoutPasses();
    button.setFreezed(true);
    EXPECT_EQ(button.layoutPasses(), passes) << "the same flag again lays the button out again";
    button.setFreezed(false);
    EXPECT_EQ(button.layoutPasses(), passes + 1);
}

namespace
{
struct Chosen final : ChannelSelectionDelegate
{
    std::vector<int> channels;
    void didSelectChannel(int channel) override { channels.push_back(channel); }
};
} // namespace

TEST(ChannelSelectionViewController, rowsAreTheRoutesInputsShownFromOneAndChoicesAreZeroBased)
{
    int inputs = 1;
    // The source reads the local variable by reference, so raising it to 4 below is seen by the
    // same picker. It has to be replaced before the variable goes out of scope.
    ChannelSelectionViewController::setInputChannelCountSource([&inputs] { return inputs; });
    ChannelSelectionViewController picker;
    EXPECT_EQ(picker.numberOfRows(), 1);
    EXPECT_EQ(ChannelSelectionViewController::titleForRow(0), "1");
    picker.didSelectRow(0);
    Chosen chosen;
    picker.setDelegate(&chosen);
    picker.didSelectRow(0);
    EXPECT_EQ(chosen.channels, std::vector<int>{0}) << "without a delegate the first choice went nowhere";
    inputs = 4;
    EXPECT_EQ(picker.numberOfRows(), 4) << "the route is read anew";
    picker.didSelectRow(3);
    // With four inputs the rows are 0 to 3, so row 4 is ignored.
    picker.didSelectRow(4);
    EXPECT_EQ(chosen.channels, (std::vector<int>{0, 3}));
    ChannelSelectionViewController::setInputChannelCountSource({});
    EXPECT_EQ(picker.numberOfRows(), 0);
}
