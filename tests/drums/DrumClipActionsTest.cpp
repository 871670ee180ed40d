/*
 * Sends drag phases to DrumClipActions and checks what reaches two fakes behind it. The lane fake
 * logs its calls and edits a real project, so a test can compare the call order, the track and the
 * undo history. The view fake hands out flags that the tests set and keeps the last drag image and
 * auto-scroll state it was given. Both fakes and one clip with a post-fill are built anew for each
 * test.
 */
#include "drums/DrumClipActions.h"
#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/studio/DrumIdentifiers.h"
#include "tests/daw/DawTestSupport.h"

#include <string>
#include <vector>

using namespace QN::DAW;
using Phase = DrumClipActions::Phase;

namespace
{
// A lane that logs the calls and, like the arrangement's, runs its add step as an undoable transaction
// that puts a clip of the pattern on the track.
struct Lane : DrumLaneTransactions
{
    Project& project;
    // Items are handles on shared data: the clip added through this copy shows up in the fixture's
    // own track.
    ProjectItem track;
    std::vector<std::string> calls;
    juce::String adding;

    Lane(Project& p, ProjectItem t) : project(p), track(std::move(t)) {}
    void beginMoveTransaction(const ProjectItem&) override { calls.push_back("beginMove"); }
    void updateMoveTransaction(const ProjectItem&, Point) override { calls.push_back("updateMove"); }
    void endMoveTransaction(const ProjectItem&) override { calls.push_back("endMove"); }
    void beginAddTransaction(const juce::String& name) override
    {
        calls.push_back("beginAdd " + name.toStdString());
        // One undo in the fill test must bring back the fill and remove the clip, so the fill's
        // removal has to fall into the step opened here too.
        project.beginTransaction("Add Drums Clip");
        // Kept because endAddTransaction, which makes the clip, is given no name.
        adding = name;
    }
    void updateAddTransaction(Point) override { calls.push_back("updateAdd"); }
    void endAddTransaction() override
    {
        calls.push_back("endAdd");
        auto clip = createProjectItem(&project, IDs::MIDICLIP, "MidiClip");
        clip.setProperty(DrumIDs::drumSampleName, adding, false);
        track.addChild(clip, -1, true);
    }
};

// image is true only between a show and a remove, so false after a drag means that no image was
// left behind.
struct View : DrumArrangementView
{
    bool playing = false, scrolling = false, scrollView = true, autoScrollOff = false, image = false;
    bool isPlaying() const override { return playing; }
    bool hasScrollView() const override { return scrollView; }
    bool isScrollTracking() const override { return scrolling; }
    void disableAutoScroll(bool off) override { autoScrollOff = off; }
    void showDragImage(const ProjectItem&, bool) override { image = true; }
    void moveDragImage(DrumLaneTransactions::Point) override {}
    void removeDragImage() override { image = false; }
};

// Member order matters: the project comes before the items that take its address, and the lane and
// view before the actions built on them.
class DrumClipActionsTest : public DawTest
{
protected:
    Project project{folder.getChildFile("Arrange.daw"), ".daw"};
    ProjectItem track{&project, juce::ValueTree(IDs::PROCESSOR)};
    ProjectItem clip{&project, juce::ValueTree(IDs::MIDICLIP)};
    Lane lane{project, track};
    View view;
    DrumClipActions actions{lane, view};

    void SetUp() override
    {
        DawTest::SetUp();
        clip.setProperty(DrumIDs::drumSampleName, "Rock_1Groove1_2MainA", false);
        clip.setProperty(DrumIDs::drumPostfillSampleName, "Rock_1Groove1_6FillA", false);
        track.addChild(clip, -1, false);
    }
    // The point is arbitrary, as the lane ignores positions.
    void drag(Phase phase) { actions.handleClipDrag(phase, clip, {10, 5}); }
};

TEST_F(DrumClipActionsTest, AClipMovesOnlyWhileTheStudioIsStoppedAndNotScrolled)
{
    const struct
    {
        bool playing, scrolling;
        std::vector<std::string> calls;
    } cases[] = {
        {true, false, {}},
        {false, true, {}},
        {false, false, {"beginMove", "updateMove", "updateMove", "endMove"}},
    };
    for (const auto& c : cases)
    {
        lane.calls.clear();
        view.playing = c.playing;
        view.scrolling = c.scrolling;
        // All three phases are sent even when began is refused, so an empty list also shows that
        // the later phases stay silent. In the allowed case three phases make four calls, one
        // updateMove more than the single changed.
        for (const auto phase : {Phase::began, Phase::changed, Phase::ended})
            drag(phase);
        EXPECT_EQ(lane.calls, c.calls) << c.playing << c.scrolling;
        EXPECT_FALSE(view.image);
    }
    // Not reset between cases, so this sees the value of the last call.
    EXPECT_TRUE(view.autoScrollOff);
    lane.calls.clear();
    drag(Phase::began);
    view.scrolling = true; // a drag under way ends its transaction
    drag(Phase::cancelled);
    EXPECT_EQ(lane.calls, (std::vector<std::string>{"beginMove", "updateMove", "endMove"}));
}

TEST_F(DrumClipActionsTest, AFillDraggedOffBecomesAClipInOneUndoStep)
{
    view.playing = true; // taking a fill off is not blocked while playing
    // The third argument picks the fill: false the post-fill, true the pre-fill.
    actions.handleFillDrag(Phase::began, clip, false, {});
    EXPECT_FALSE(clip.hasProperty(DrumIDs::drumPostfillSampleName));
    EXPECT_TRUE(actions.isDraggingFill());
    actions.handleFillDrag(Phase::changed, clip, false, {40, 2});
    actions.handleFillDrag(Phase::ended, clip, false, {40, 2});
    EXPECT_EQ(lane.calls, (std::vector<std::string>{"beginAdd Rock_1Groove1_6FillA", "updateAdd", "endAdd"}));
    // The fixture's clip and the one made from the fill.
    ASSERT_EQ(track.getNumChildren(), 2);
    EXPECT_FALSE(view.image);
    ASSERT_TRUE(project.getUndoManager()->undo());
    EXPECT_EQ(track.getNumChildren(), 1);
    EXPECT_EQ(clip.getProperty(DrumIDs::drumPostfillSampleName).toString(), "Rock_1Groove1_6FillA");

    // The undo has put the post-fill back, so asking for the pre-fill must not fall back to it.
    lane.calls.clear();
    actions.handleFillDrag(Phase::began, clip, true, {}); // the clip has no pre-fill
    actions.handleFillDrag(Phase::ended, clip, true, {});
    EXPECT_TRUE(lane.calls.empty());
}
} // namespace
