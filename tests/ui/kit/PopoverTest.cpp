// The popover beside its button: where its box stands, and the press outside that may close it.
#include "ui/kit/Popover.h"

#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
struct PopoverTest : ::testing::Test
{
    juce::Component host, page, button, help;
    PopoverTest()
    {
        host.setBounds(0, 0, 1024, 768);
        for (juce::Component* view : {&button, &help})
            host.addAndMakeVisible(view);
        help.setBounds(10, 10, 40, 30);
    }
    static void pressAt(Popover& popover, juce::Point<float> at)
    {
        // Goes straight to the handler without asking hitTest, so the caller picks a point the
        // popover would really receive.
        popover.mouseDown(pointerAt(popover, at, 0.0, at));
    }
};
} // namespace

TEST_F(PopoverTest, TheBoxStandsAboveTheButtonWhenThereIsRoomElseBelowAndInsideTheHost)
{
    struct Case
    {
        juce::Rectangle<int> button;
        juce::Rectangle<int> box;
    };
    // The box is the 320 x 436 page plus a margin on both sides of each dimension.
    const int w = 320 + 2 * Popover::margin, h = 436 + 2 * Popover::margin;
    // The button's centre sets x: 450 in the first two cases, with room above 700 but not above
    // 100, where the box goes under the button's bottom edge at 150. In the third the centre is
    // 30, so the box would start left of the host and is held at 0; in the fourth it is 1002, so
    // the right edge is held at 1024.
    for (const Case c : {Case{{400, 700, 100, 50}, {450 - w / 2, 700 - Popover::arrow - h, w, h}},
                         {{400, 100, 100, 50}, {450 - w / 2, 150 + Popover::arrow, w, h}},
                         {{0, 700, 60, 50}, {0, 700 - Popover::arrow - h, w, h}},
                         {{980, 700, 44, 50}, {1024 - w, 700 - Popover::arrow - h, w, h}}})
    {
        button.setBounds(c.button);
        Popover popover(host, page, button, {320, 436});
        EXPECT_EQ(popover.getParentComponent(), &host);
        EXPECT_EQ(popover.boxBounds(), c.box);
        EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(Popover::margin, Popover::margin, 320, 436));
    }
    EXPECT_EQ(page.getParentComponent(), nullptr); // the page leaves with the popover
}

TEST_F(PopoverTest, APressOutsideClosesItWhenAllowedAndThePassthroughViewsAreLeftToThemselves)
{
    button.setBounds(400, 700, 100, 50);
    Popover popover(host, page, button, {320, 480});
    // Captured by reference, so setting it later changes the answer without a new callback.
    bool allowed = false;
    int dismissed = 0;
    popover.shouldDismiss = [&] { return allowed; };
    popover.didDismiss = [&] { ++dismissed; };
    popover.setPassthroughViews({&help});
    // The point lies inside help, which covers 10 to 50 across and 10 to 40 down; a false hitTest
    // lets JUCE offer the click to what is behind.
    EXPECT_FALSE(popover.hitTest(20, 20));
    EXPECT_TRUE(popover.hitTest(900, 20));

    pressAt(popover, popover.boxBounds().getCentre().toFloat()); // inside: the page's own
    pressAt(popover, {900.0f, 20.0f});                           // refused
    EXPECT_EQ(popover.getParentComponent(), &host);
    allowed = true;
    pressAt(popover, {900.0f, 20.0f});
    EXPECT_EQ(popover.getParentComponent(), nullptr);
    EXPECT_EQ(dismissed, 1);
}
