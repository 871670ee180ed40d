/*
 * Drags, flings and taps a VNCoverFlowView and checks where the row comes to rest and what it
 * reports. The fixture is both data source and delegate: the row gets its covers and their
 * disabled state from it, and it logs covers made, refreshed, brought to the front, selected or
 * tapped while disabled. Scroll positions count in covers, so 2.3 lies between covers 2 and 3.
 * Movement after a release needs the message loop, which settle() runs until the row is still.
 */
#include "ui/kit/VNCoverFlowView.h"

#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
// A row of ten covers 40 x 60 (50 points apart) in 320 x 100; cover 3 is disabled. What the row reports is kept.
struct CoverFlow : ::testing::Test, VNCoverFlowViewDataSource, VNCoverFlowViewDelegate
{
    // Never handed to the row by the fixture, so it has to agree with the distance the row uses
    // itself.
    static constexpr float spacing = 50.0f;
    static constexpr juce::Point<float> middle{160.0f, 50.0f};

    VNCoverFlowView row;
    std::set<int> disabled{3};
    // Lists and not sets, so that order and repeated calls show up in the comparisons.
    std::vector<int> made, updated, fronts, selections, disabledTaps;

    void SetUp() override
    {
        row.setBounds(0, 0, 320, 100);
        row.setVisible(true);
        row.setDataSource(this);
        row.setDelegate(this);
        row.setCoverSize({40.0f, 60.0f});
        // Comes last because it asks the data source for the covers; it also makes the first front
        // report, so `fronts` starts with 0.
        row.reloadData();
    }

    int numberOfCovers(VNCoverFlowView&) override { return 10; }
    std::unique_ptr<VNCoverView> coverViewAtIndex(VNCoverFlowView&, int index) override
    {
        made.push_back(index);
        return std::make_unique<VNCoverView>(index);
    }
    void updateCoverView(VNCoverView& cover, VNCoverFlowView&, int index) override
    {
        updated.push_back(index);
        cover.setDisabled(disabled.count(index) > 0);
    }
    void coverViewFrontCoverChanged(VNCoverView& cover, VNCoverFlowView&) override { fronts.push_back(cover.index()); }
    // Answers from the same set that updateCoverView uses, so a cover's look and its reaction to a
    // tap agree.
    bool coverViewIsEnabled(VNCoverView& cover, VNCoverFlowView&) override { return disabled.count(cover.index()) == 0; }
    void coverViewSelected(VNCoverView& cover, VNCoverFlowView&) override { selections.push_back(cover.index()); }
    void disabledCoverViewTapped(VNCoverView& cover, VNCoverFlowView&) override { disabledTaps.push_back(cover.index()); }

    bool settle() { return runUntil([this] { return !row.isMoving(); }, 10.0); }
    // The middle of cover `index` while the row rests on cover `front`.
    static juce::Point<float> coverCentre(int index, int front = 0)
    {
        // Cover 3 with cover 1 in front lies at 160 + 2 * 50 = 260.
        return middle + juce::Point<float>(float(index - front) * spacing, 0.0f);
    }
};
} // namespace

TEST_F(CoverFlow, ADragMovesTheCoversUnderThePointerAndTheRowComesToRestOnTheNearestCover)
{
    SyntheticPointer finger(row);
    EXPECT_EQ(fronts, std::vector<int>{0});
    finger.press(middle);
    finger.dragTo(middle - juce::Point<float>(VNCoverFlowView::dragThreshold - 1.0f, 0.0f));
    EXPECT_EQ(row.scrollPosition(), 0.0) << "within the threshold the row stays";
    finger.dragTo(middle - juce::Point<float>(2.3f * spacing, 0.0f));
    // 115 points at 50 a cover give 2.3, measured from the press: the threshold is not taken off.
    EXPECT_DOUBLE_EQ(row.scrollPosition(), 2.3);
    EXPECT_EQ(row.frontCoverIndex(), 2);
    juce::Thread::sleep(30);
    finger.dragTo(middle - juce::Point<float>(2.3f * spacing, 0.0f)); // held still: no momentum
    finger.release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(row.scrollPosition(), 2.0);
    // The jump from 0 to 2.3 in one move reports cover 2 only; cover 1 is never announced.
    EXPECT_EQ(fronts, (std::vector<int>{0, 2})) << "the front followed the pointer";
    EXPECT_TRUE(selections.empty()) << "a drag selects nothing";
    EXPECT_EQ(row.selectedCoverIndex(), -1);
}

TEST_F(CoverFlow, AFlungRowGlidesOnPastThePointerAndRestsOnACoverWithinTheRow)
{
    SyntheticPointer finger(row);
    // Four quick moves of 15 points: the finger goes 1.2 covers and lets go still moving.
    finger.drag(middle, {-60.0f, 0.0f}, 4, 10, 0);
    ASSERT_TRUE(settle());
    const double rest = row.scrollPosition();
    EXPECT_EQ(rest, std::round(rest));
    // The finger alone covers 60 / 50 = 1.2, whose nearest cover is 1, so resting at 2 or beyond
    // proves the glide.
    EXPECT_GE(rest, 2.0);
    EXPECT_LE(rest, 9.0);
    // Back the other way, hard: it stops on the first cover, not beyond.
    finger.drag(middle, {2000.0f, 0.0f}, 4, 10, 0);
    // 2000 points would be 40 covers, far more than the row has to the left.
    ASSERT_TRUE(settle());
    EXPECT_EQ(row.scrollPosition(), 0.0);
}

TEST_F(CoverFlow, ATapSelectsAnEnabledCoverAndBringsItToTheFrontAndOnADisabledOneIsOnlyReported)
{
    SyntheticPointer finger(row);
    // A press that wobbles within the threshold is still a tap.
    finger.press(coverCentre(1));
    finger.dragTo(coverCentre(1) + juce::Point<float>(VNCoverFlowView::dragThreshold - 2.0f, 0.0f));
    finger.release();
    EXPECT_EQ(selections, std::vector<int>{1});
    ASSERT_TRUE(settle());
    EXPECT_EQ(row.frontCoverIndex(), 1);
    EXPECT_EQ(row.scrollPosition(), 1.0);
    ASSERT_NE(row.coverAt(1), nullptr);
    EXPECT_TRUE(row.coverAt(1)->isSelected());

    finger.tap(coverCentre(3, 1));
    ASSERT_TRUE(settle());
    // The disabled cover has its own report: selection, front and resting place all stay with
    // cover 1.
    EXPECT_EQ(disabledTaps, std::vector<int>{3});
    EXPECT_EQ(selections, std::vector<int>{1});
    EXPECT_EQ(row.selectedCoverIndex(), 1);
    EXPECT_EQ(row.frontCoverIndex(), 1);

    // With cover 1 in front, cover 0 begins at x = 90 and the covers' tops are at y = 20, so
    // nothing is hit.
    finger.tap({3.0f, 5.0f}); // between covers
    EXPECT_EQ(selections, std::vector<int>{1});

    row.selectCoverIndex(6, false);
    EXPECT_EQ(row.scrollPosition(), 6.0);
    EXPECT_FALSE(row.coverAt(1)->isSelected());
    EXPECT_EQ(selections, std::vector<int>{1}) << "a selection by the owner is not reported back";
    // -1 clears the selection, and the cover that had it loses its mark.
    row.selectCoverIndex(-1, false);
    EXPECT_EQ(row.selectedCoverIndex(), -1);
    EXPECT_FALSE(row.coverAt(6)->isSelected());
}

TEST_F(CoverFlow, CoversAreMadeAsTheyComeIntoViewAndOnlyThoseInViewAreRefreshed)
{
    // 160 points to each side of the middle reach 3.6 covers: covers 0 to 3 are in view.
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(row.coverAt(4), nullptr);
    row.selectCoverIndex(8, false);
    // Around cover 8 the view reaches down to 8 - 3.6 = 4.4, so 5 to 9 are added. The jump is not
    // animated, so cover 4 is never passed and never made.
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    // A cover out of view is hidden but kept.
    EXPECT_FALSE(row.coverAt(0)->isVisible());
    updated.clear();
    row.updateVisibleCovers();
    EXPECT_EQ(updated, (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST_F(CoverFlow, TheIconsDisplayRatioShrinksTheCoversBesideTheFront)
{
    row.setIconsDisplayRatio(0.5);
    row.selectCoverIndex(4, false);
    EXPECT_EQ(row.coverAt(4)->imageFrame(), juce::Rectangle<float>(140.0f, 20.0f, 40.0f, 60.0f));
    // Half of 40 x 60 around x = 160 + 50 = 210. The bottom stays at 80, level with the front
    // cover's, so y is 50.
    EXPECT_EQ(row.coverAt(5)->imageFrame(), juce::Rectangle<float>(200.0f, 50.0f, 20.0f, 30.0f));
    EXPECT_EQ(row.coverAt(3)->imageFrame().getWidth(), 20.0f);
}
