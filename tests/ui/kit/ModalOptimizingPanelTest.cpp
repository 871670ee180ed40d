/*
 * Shows the panel through its static calls, once with no root and once over a real component, and
 * checks its state, its place among the root's children and the pixels it paints. The panel's
 * state is shared by the whole process, so each test closes it at the end.
 */
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/kit/QNUEViewUtils.h"

#include "tests/ui/kit/GuiTest.h"

namespace
{
struct Root : juce::Component
{
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};
} // namespace

TEST(ModalOptimizingPanel, WithoutARootItOnlyKeepsWhatItShows)
{
    ModalOptimizingPanel::displayWithBar("Optimizing tracks", [] { return 0.5; });
    EXPECT_TRUE(ModalOptimizingPanel::isShown());
    EXPECT_TRUE(ModalOptimizingPanel::showsBar());
    EXPECT_EQ(ModalOptimizingPanel::shownText(), "Optimizing tracks");
    EXPECT_EQ(ModalOptimizingPanel::view(), nullptr);
    ModalOptimizingPanel::close();
    EXPECT_FALSE(ModalOptimizingPanel::isShown());
}

TEST(ModalOptimizingPanel, TheBarFollowsTheProgressOverTheWholeRootAndTakesTheClicks)
{
    Root root;
    root.setBounds(0, 0, 400, 300);
    root.setVisible(true);
    juce::Component button;
    button.setBounds(10, 10, 50, 50);
    root.addAndMakeVisible(button);
    ModalOptimizingPanel::setRoot(&root);
    double progress = 0.25;
    // The callback reads the local by reference, so changing progress later is enough for the bar
    // to move once the message loop runs.
    ModalOptimizingPanel::displayWithBar("Optimizing tracks", [&] { return progress; });
    ModalOptimizingPanel::View* panel = ModalOptimizingPanel::view();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBounds(), root.getLocalBounds());
    EXPECT_EQ(root.getComponentAt(20, 20), panel) << "the screen under it takes no click";

    progress = 0.75;
    ASSERT_TRUE(runUntil([&] { return panel->shownProgress() == 0.75; }, 1.0));
    const juce::Image shot = QNUEViewUtils::snapshotOfView(root, 1.0f).image;
    const juce::Rectangle<int> bar = panel->barBounds();
    // At 0.75 the light ends between these two samples, one at 7/10 of the bar's width and one at
    // 8/10.
    const juce::Colour filled = shot.getPixelAt(bar.getX() + bar.getWidth() * 7 / 10, bar.getCentreY());
    const juce::Colour empty = shot.getPixelAt(bar.getX() + bar.getWidth() * 8 / 10, bar.getCentreY());
    EXPECT_GT(filled.getBrightness(), empty.getBrightness() + 0.2f) << "three quarters of the bar are lit";
    EXPECT_LT(shot.getPixelAt(5, 5).getBrightness(), 0.6f) << "the screen under it is dimmed";

    ModalOptimizingPanel::displayWithIndicator("Pasting Audio");
    EXPECT_FALSE(ModalOptimizingPanel::showsBar());
    // The two children are the button and the panel; a second call that stacked a new panel would
    // give three.
    EXPECT_EQ(root.getNumChildComponents(), 2) << "one panel at a time";
    ModalOptimizingPanel::close();
    EXPECT_EQ(ModalOptimizingPanel::view(), nullptr);
    EXPECT_EQ(root.getComponentAt(20, 20), &button);
    // The root is a local, so the panel must not keep it past this test.
    ModalOptimizingPanel::setRoot(nullptr);
}
