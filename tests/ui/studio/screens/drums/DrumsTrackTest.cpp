#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/studio/screens/drums/DrumTrackFixture.h"
#include "ui/studio/screens/drums/DrumsHeaderViewController.h"
#include "ui/studio/screens/drums/DrumsTrack.h"

#include <gtest/gtest.h>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

// The drum screen's lane in its scroll view, 500 points wide and 100 high.
class DrumsTrackTest : public DrumTrackTest
{
protected:
    juce::Viewport scroll;
    std::shared_ptr<DrumsTrack> lane;

    void TearDown() override
    {
        scroll.setViewedComponent(nullptr, false);
        lane.reset();
        DrumTrackTest::TearDown();
    }
    void makeLane(int scrollWidth = 500)
    {
        scroll.setBounds(0, 0, scrollWidth, 100);
        scroll.setVisible(true);
        scroll.setViewedComponent(nullptr, false);
        lane = DrumsTrack::make(*manager, drums(), &scroll);
        scroll.setViewedComponent(lane.get(), false);
        lane->updateClipsPositions(false);
    }
    // A user's click on the clip's middle.
    void tapClip(size_t index)
    {
        auto& clip = *lane->clips()[index];
        clip.mouseDown(pointerAt(clip, clip.getLocalBounds().getCentre().toFloat(), 0.0));
        clip.mouseUp(pointerAt(clip, clip.getLocalBounds().getCentre().toFloat(), 50.0));
    }
};

// Clips lie back to back at 10 points per beat; the lane is four beats longer than its clips, or as wide as
// the scroll view.
TEST_F(DrumsTrackTest, ClipsAtTenPointsPerBeatAndTheLanesWidth)
{
    addClip("Rock2_1Groove1_1Intro", 0, 4);
    addClip("Rock2_1Groove1_2MainA", 4, 12);
    addClip("Rock2_1Groove1_8Outro", 12, 16);
    struct Case
    {
        int scrollWidth, laneWidth;
    } cases[] = {{500, 500}, {100, 200}};
    for (const auto& c : cases)
    {
        makeLane(c.scrollWidth);
        lane->createClips();
        ASSERT_EQ(lane->clips().size(), 3u) << "one view per clip, however often asked";
        const juce::Rectangle<int> frames[] = {{0, 0, 40, 100}, {40, 0, 80, 100}, {120, 0, 40, 100}};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(lane->clips()[i]->getBounds(), frames[i]) << i;
        EXPECT_EQ(lane->getBounds(), juce::Rectangle<int>(0, 0, c.laneWidth, 100)) << c.scrollWidth;
    }
}

// Selecting a clip moves the play position to its start rounded to a whole beat (halves away from zero) and
// tells the drum screen; while recording the position stays.
TEST_F(DrumsTrackTest, SelectingAClipMovesThePlayPosition)
{
    addClip("Rock2_1Groove1_1Intro", 0, 3.5);
    addClip("Rock2_1Groove1_2MainA", 3.5, 7.5);
    makeLane();
    NotificationLog log({names::DrumLane::clipSelected});
    tapClip(1);
    EXPECT_TRUE(lane->clips()[1]->isClipSelected());
    EXPECT_NEAR(manager->getPositionInBeats(), 4.0, 1e-3);
    EXPECT_EQ(log.names(), std::vector<std::string>{"drumsClipSelectedNotification"});
    tapClip(0);
    EXPECT_FALSE(lane->clips()[1]->isClipSelected()) << "one clip selected at a time";
    EXPECT_NEAR(manager->getPositionInBeats(), 0.0, 1e-3);
}

// Loop learning: the first clip tapped sets the loop to itself, the second stretches it to its own end, or,
// when it lies before the first, starts the loop there.
TEST_F(DrumsTrackTest, LoopLearningFromTwoTaps)
{
    struct Case
    {
        size_t first, second;
        float loopStart, loopEnd;
    } cases[] = {
        {2, 4, 8, 20},  // 8..12 then 16..20
        {2, 2, 8, 12},  // the same clip twice
        {2, 0, 0, 12},  // 8..12 then 0..4: the start moves back, the end stays
    };
    for (double b = 0; b < 20; b += 4)
        addClip("Rock2_1Groove1_2MainA", b, b + 4);
    makeLane();
    for (const auto& c : cases)
    {
        NotificationLog log({names::DrumLane::clipSelected, names::DrumLane::loopSelectionEnded});
        lane->setLoopLearnMode(true);
        tapClip(c.first);
        EXPECT_TRUE(lane->isLearningLoopEnd());
        tapClip(c.second);
        EXPECT_FALSE(lane->isLearningLoopStart() || lane->isLearningLoopEnd());
        EXPECT_FLOAT_EQ(manager->getLoopStart(), c.loopStart) << c.first << "," << c.second;
        EXPECT_FLOAT_EQ(manager->getLoopEnd(), c.loopEnd) << c.first << "," << c.second;
        EXPECT_TRUE(manager->isLooping());
        EXPECT_EQ(log.names(), std::vector<std::string>{"drumsLoopSelectionEndedNotification"})
            << "no clip-selected news while learning";
    }
}

// Looping the whole sequence runs to the last clip's end; without clips nothing changes.
TEST_F(DrumsTrackTest, LoopTheCompleteTrack)
{
    makeLane();
    manager->setLoopEnd(3.0f);
    EXPECT_FALSE(lane->setLoopCompleteTrack());
    EXPECT_FLOAT_EQ(manager->getLoopEnd(), 3.0f);
    addClip("Rock2_1Groove1_2MainA", 0, 4);
    addClip("Rock2_1Groove1_2MainB", 4, 12);
    lane->setLoopLearnMode(true);
    EXPECT_TRUE(lane->setLoopCompleteTrack());
    EXPECT_FLOAT_EQ(manager->getLoopEnd(), 12.0f);
    EXPECT_FALSE(lane->isLearningLoopStart());
}

// The header's switches follow the track's item wherever it changes, and write it when touched.
TEST_F(DrumsTrackTest, HeaderSwitchesMirrorTheTrack)
{
    DrumsHeaderViewController header(drums());
    header.setBounds(0, 0, 200, 70);
    EXPECT_EQ(header.muteButton.value(), 0.0f);
    auto track = drums();
    track.setProperty(IDs::muteButton, 1.0, false);
    EXPECT_TRUE(runUntil([&] { return header.muteButton.value() == 1.0f; }, 2.0)) << "muted elsewhere";
    header.setVisible(true);
    SyntheticPointer(header).tap(header.soloButton.getBounds().getCentre().toFloat());
    EXPECT_EQ(double(drums().getProperty(IDs::soloButton)), 1.0);
    EXPECT_FALSE(project().getUndoManager()->canUndo());
}

// Dragging the selected clip with the pointer onto the middle of another replaces it, at this lane's scale,
// and tells the drum screen when the drag starts and ends.
TEST_F(DrumsTrackTest, DraggingAClipReplacesTheOneItIsDroppedOn)
{
    addClip("Rock2_1Groove1_2MainA", 0, 8);
    addClip("Rock2_1Groove1_2MainB", 8, 12);
    addClip("Rock2_1Groove1_4FillA", 12, 16);
    makeLane();
    tapClip(2);
    NotificationLog log({names::DrumLane::clipDragStarted, names::DrumLane::clipDragEnded});
    // From the middle of the fill (x 140) to beat 4 (x 40), the middle of the 8-beat MainA.
    SyntheticPointer(scroll).drag({140, 50}, {-100, 0}, 10, 0, 0);
    std::vector<std::pair<juce::String, double>> sequence;
    for (int i = 0; i < drums().getNumChildren(); ++i)
        sequence.emplace_back(drums().getChild(i).getProperty(DrumIDs::drumSampleName).toString(),
                              double(drums().getChild(i).getProperty(IDs::playStartBeat)));
    std::sort(sequence.begin(), sequence.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(sequence, (std::vector<std::pair<juce::String, double>>{{"Rock2_1Groove1_4FillA", 0}, {"Rock2_1Groove1_2MainB", 4}}));
    EXPECT_EQ(log.names(), (std::vector<std::string>{"drumsClipDragStartedNotification", "drumsClipDragEndedNotification"}));
}
