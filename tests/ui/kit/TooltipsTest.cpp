/*
 * Checks that the shared QNTooltips shows a screen's registered set only while the help button is
 * on and the screen's name is known. The fixture lends its button and overlay to the singleton and
 * registers one set, "Amp"; the tests call displayTipsIfNecessary and read the outcome from the
 * overlay and from the drawn pixels.
 */
#include "ui/kit/QNTooltips.h"
#include "ui/kit/QNUEViewUtils.h"

#include "tests/ui/kit/GuiTest.h"

namespace
{
struct Tooltips : ::testing::Test
{
    juce::Component root;
    TooltipsViewController overlay;
    juce::ToggleButton help;
    QNTooltips& tips = QNTooltips::shared();

    void SetUp() override
    {
        root.setBounds(0, 0, 400, 300);
        root.setVisible(true);
        overlay.setBounds(root.getLocalBounds());
        root.addChildComponent(overlay);
        tips.setHelpButton(&help);
        tips.setTooltipsViewcontroller(&overlay);
        // The first target ends at y = 100 of 300 and leaves room below it; the second ends at
        // 290, so its callout has to go above.
        tips.registerTips("Amp",
                          {{"Turn to set the gain", {100, 40, 60, 60}}, {"The bass", {300, 250, 40, 40}}});
    }

    void TearDown() override
    {
        tips.closeTips();
        // The singleton outlives the fixture, so it must let go of the button and the overlay
        // before they are destroyed.
        tips.setHelpButton(nullptr);
        tips.setTooltipsViewcontroller(nullptr);
    }

    juce::Colour pixel(juce::Point<float> at)
    {
        return QNUEViewUtils::snapshotOfView(root, 1.0f)
            .image.getPixelAt(juce::roundToInt(at.x), juce::roundToInt(at.y));
    }
};
} // namespace

TEST_F(Tooltips, AScreensSetShowsOnlyWhileTheHelpButtonIsOn)
{
    tips.displayTipsIfNecessary("Amp");
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_TRUE(overlay.shownTips().empty());

    help.setToggleState(true, juce::dontSendNotification);
    tips.displayTipsIfNecessary("Amp");
    ASSERT_EQ(overlay.shownTips().size(), 2u);
    EXPECT_TRUE(overlay.isVisible());
    const juce::Rectangle<float> below = overlay.calloutBounds(0), above = overlay.calloutBounds(1);
    EXPECT_GT(below.getY(), 100.0f) << "under its target, where there is room";
    EXPECT_LT(above.getBottom(), 250.0f) << "over its target at the bottom edge";
    EXPECT_TRUE(pixel(below.getTopLeft() + juce::Point<float>{4.0f, 3.0f}).isOpaque())
        << "the callout is drawn";
    EXPECT_TRUE(pixel({20.0f, 20.0f}).isTransparent()) << "nothing else is";

    tips.displayTipsIfNecessary("Unknown");
    EXPECT_TRUE(overlay.shownTips().empty()) << "a screen without a set removes the tooltips";
    tips.displayTipsIfNecessary("Amp");
    help.setToggleState(false, juce::dontSendNotification);
    tips.displayTipsIfNecessary("Amp");
    EXPECT_FALSE(overlay.isVisible());
}

TEST_F(Tooltips, CloseTipsRemovesThemAndTheOverlayLetsClicksThrough)
{
    help.setToggleState(true, juce::dontSendNotification);
    tips.displayTipsIfNecessary("Amp");
    // The point lies in the first target while the overlay covers all of root, so root is found
    // only if the overlay lets the hit through.
    EXPECT_EQ(root.getComponentAt(120, 70), &root);
    tips.closeTips();
    EXPECT_TRUE(overlay.shownTips().empty());
    EXPECT_FALSE(overlay.isVisible());
}
