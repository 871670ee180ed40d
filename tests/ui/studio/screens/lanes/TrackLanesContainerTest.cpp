/*
 * Checks the container that stacks one lane per track: its layout, which lane a height or a tap
 * picks, and what selecting, arming and resizing change. Lane numbers include the drum lane at 0,
 * so audio track k, as the fixture's helpers number it, is lane k + 1. Selection shows in three
 * places that must agree: the selected number, the highlight layer's bounds and the notifications
 * logged.
 */
#include "tests/ui/studio/screens/lanes/LanesFixture.h"

using namespace QN::DAW;
namespace names = Platform::Notifications;

namespace
{
// Collects only what is posted after it is made, so a test makes it just before the tap it looks
// at.
NotificationLog selectionLog()
{
    return NotificationLog{names::Studio::studioClipSelected, names::Studio::updateChannelStrip,
                           names::Studio::trackSelectedChanged};
}
} // namespace

TEST_F(LanesTest, OneLanePerTrackDrumLaneFirstStackedAndAsWideAsTheTimeline)
{
    const auto& all = lanes->tracks();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_NE(dynamic_cast<StudioDrumsTrack*>(all[0].get()), nullptr);
    const int h = int(lanes->getTrackHeight());
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->getTrackIndex(), int(i));
        EXPECT_EQ(all[i]->getBounds(), juce::Rectangle<int>(0, h * int(i), lanes->getWidth(), h));
        if (i > 0)
        {
            EXPECT_EQ(audioLane(int(i) - 1).getItemWrapper()->getItem()->getValueTree(), track(int(i) - 1).getValueTree());
        }
    }
    EXPECT_DOUBLE_EQ(lanes->getTotalTracksHeight(), 9.0 * h);
    // The tablet's last lane has no separator; every other has one along its bottom edge.
    EXPECT_FALSE(all.back()->getLineView().isVisible());
    EXPECT_TRUE(all[0]->getLineView().isVisible());
    EXPECT_EQ(all[0]->getLineView().getBounds(), juce::Rectangle<int>(0, h - 1, lanes->getWidth(), 1));
}

TEST_F(LanesTest, PhoneLanesAllHaveSeparators)
{
    makeLanes(Idiom::phone);
    for (const auto& lane : lanes->tracks())
        EXPECT_TRUE(lane->getLineView().isVisible());
}

TEST_F(LanesTest, AudioLaneByHeight)
{
    const double h = lanes->getTrackHeight();
    // The drum lane is not an audio lane, so heights within it or above it give lane 1, and
    // heights below the last lane give 8. Between them it is the whole part of y / h: 2.5 gives 2.
    const struct
    {
        double y;
        int lane;
    } cases[] = {{-30.0, 1}, {0.0, 1}, {h - 1.0, 1}, {h, 1}, {2.5 * h, 2}, {9.0 * h - 1.0, 8}, {9.0 * h, 8}, {40.0 * h, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(lanes->getAudioTrackByY(c.y), c.lane) << "y " << c.y;
}

TEST_F(LanesTest, ClickOnAnotherLaneSelectsItAndOpensNoMenu)
{
    auto log = selectionLog();
    auto finger = this->finger();
    const float h = float(lanes->getTrackHeight());
    // 3.5 heights down is the middle of lane 3, which is audio track 2.
    finger.tap({300.0f, 3.5f * h});
    EXPECT_EQ(lanes->getSelectedTrack(), 3);
    EXPECT_TRUE(lanes->selectedTrackLayer().isVisible());
    EXPECT_EQ(lanes->selectedTrackLayer().getBounds(), lanes->tracks()[3]->getBounds());
    ASSERT_EQ(log.names(), (std::vector<std::string>{"studioClipSelectedNotification", "updateChannelStripNotification",
                                                     "trackSelectedChangedNotification"}));
    EXPECT_EQ(log.entries.back().trackIndex, 3);
    EXPECT_FALSE(audioLane(2).editMenu().isShowing());
}

TEST_F(LanesTest, ClickOnTheSelectedLaneOpensItsMenuWithoutReselecting)
{
    addClip(2, 0);
    auto finger = this->finger();
    const float h = float(lanes->getTrackHeight());
    // The first tap selects the lane; the log starts after it, and the missing
    // trackSelectedChanged shows that the second tap did not select again.
    finger.tap({900.0f, 3.5f * h});
    auto log = selectionLog();
    finger.tap({900.0f, 3.5f * h});
    EXPECT_EQ(log.names(), (std::vector<std::string>{"studioClipSelectedNotification", "updateChannelStripNotification"}));
    // No clip is selected: only what needs none is offered.
    EXPECT_EQ(audioLane(2).editMenu().titles(), std::vector<juce::String>{"Delete Track"});
}

TEST_F(LanesTest, SelectingALaneBeyondTheLastLeavesTheHighlight)
{
    lanes->selectTrack(4);
    const auto before = lanes->selectedTrackLayer().getBounds();
    // Lanes run from 0 to 8, so 9 and -1 are just outside; lane 4 stays selected.
    lanes->selectTrack(9);
    lanes->selectTrack(-1);
    EXPECT_EQ(lanes->selectedTrackLayer().getBounds(), before);
    EXPECT_EQ(lanes->getSelectedTrack(), 4);
}

TEST_F(LanesTest, NewHeightKeepsTheSelectedLaneHighlighted)
{
    lanes->selectTrack(5);
    lanes->setTracksHeight(40.0);
    EXPECT_EQ(lanes->tracks()[5]->getBounds(), juce::Rectangle<int>(0, 200, lanes->getWidth(), 40));
    EXPECT_EQ(lanes->getSelectedTrack(), 5);
    EXPECT_EQ(lanes->selectedTrackLayer().getBounds(), lanes->tracks()[5]->getBounds());
}

TEST_F(LanesTest, ArmingALaneDisarmsTheOthers)
{
    // Lane 3 is audio track 2, so only k == 2 is armed. Arming leaves nothing to undo.
    lanes->armTrack(3);
    EXPECT_EQ(lanes->getArmedTrack(), 3);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(armed(k), k == 2) << k;
    EXPECT_FALSE(project().getUndoManager()->canUndo());
}
