/*
 * Checks how the drum lane rearranges a gapless sequence of patterns when clips are moved, added,
 * duplicated or deleted. Tests call the lane's transactions and menu actions directly or go
 * through the pointer, then read the result from the project's drum track with sequence(). A
 * transaction runs in the order begin, update, end: an update works out the drop from the
 * pointer's beat and may already shift clips as a preview, and the end commits it as one undo
 * step. Positions are in beats and are turned into points by the manager's zoom.
 */
#include "tests/ui/studio/screens/lanes/LanesFixture.h"

#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/DrumResources.h"
#include "tests/ui/studio/screens/lanes/DrumPatternFiles.h"

using namespace QN::DAW;
using Drop = StudioDrumsTrack::DropAction;

namespace
{
struct Span
{
    juce::String pattern;
    double start, end;
    // Compares the beats exactly, which suits the whole numbers used here; a start that may be
    // slightly off is checked with EXPECT_NEAR instead.
    bool operator==(const Span&) const = default;
};

// Lets a failed comparison print the spans in readable form.
std::ostream& operator<<(std::ostream& out, const Span& s)
{
    return out << s.pattern << " " << s.start << ".." << s.end;
}
} // namespace

// A drum track of an 8-beat "Verse" (0 to 8), a 4-beat "Break" (8 to 12) and a 2-beat "Fill" (12 to 14), their
// patterns in a drum library of the test's own.
class DrumLaneTest : public LanesTest
{
protected:
    void SetUp() override
    {
        LanesTest::SetUp();
        // Has to come before the first writePattern, which writes into the folder that
        // DrumResources reports.
        environment.set("VANTOR_RESOURCES", path("resources").c_str());
        for (const auto& s : {Span{"Verse", 0, 8}, Span{"Break", 8, 12}, Span{"Fill", 12, 14}})
        {
            writePattern(s.pattern, int(s.end - s.start));
            auto clip = createProjectItem(&project(), IDs::MIDICLIP, "MidiClip");
            ASSERT_TRUE(setupMidiClipFromFile(clip, DrumResources::folder().getChildFile(s.pattern + ".mid"), true, s.start));
            clip.setProperty(IDs::clipId, project().getNextClipId(), false);
            // clipNamed() and sequence() identify clips by this name.
            clip.setProperty(DrumIDs::drumSampleName, s.pattern, false);
            drums().addChild(clip, -1, false);
        }
        // Building the track must not count as an edit, so the tests begin with nothing to undo.
        project().getUndoManager()->clearUndoHistory();
    }

    static ProjectItem drums() { return StudioTrackNodes::item(0, NodeKind::drumsTrack); }
    static ProjectItem clipNamed(const juce::String& pattern)
    {
        for (int i = 0; i < drums().getNumChildren(); ++i)
            if (drums().getChild(i).getProperty(DrumIDs::drumSampleName).toString() == pattern) return drums().getChild(i);
        // Without a match the result is an empty item, as for the Verse once it has been replaced.
        return {};
    }
    // The clips by their start.
    static std::vector<Span> sequence()
    {
        std::vector<Span> spans;
        for (int i = 0; i < drums().getNumChildren(); ++i)
        {
            const auto clip = drums().getChild(i);
            spans.push_back({clip.getProperty(DrumIDs::drumSampleName).toString(), double(clip.getProperty(IDs::playStartBeat)),
                             double(clip.getProperty(IDs::playEndBeat))});
        }
        // The order of the children need not be the order in time: an inserted clip may be stored
        // last.
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
        return spans;
    }
    // A point on the lane at the beat, or off the lane below it.
    DrumLaneTransactions::Point at(float beat, bool onLane = true) const
    {
        return {manager->getXByBeat(beat), onLane ? 20.0f : float(drumLane().getHeight()) + 10.0f};
    }
};

TEST_F(DrumLaneTest, ClipsLaidEndToEndByTheirBeats)
{
    const auto& clips = drumLane().clips();
    ASSERT_EQ(clips.size(), 3u);
    const float beat = manager->getXByBeat(1.0f);
    EXPECT_NEAR(clips[1]->getX(), 8.0f * beat, 1.0f);
    EXPECT_NEAR(clips[1]->getWidth(), 4.0f * beat, 1.0f);
    EXPECT_EQ(clips[1]->getHeight(), drumLane().getHeight() - 1);
    EXPECT_FALSE(clips[0]->labelsHidden());
}

TEST_F(DrumLaneTest, WhatADropWouldDoWhereThePointerIs)
{
    // Moving the 2-beat "Fill" over the 8-beat "Verse".
    const struct
    {
        // The Verse's thirds end at beats 2.67 and 5.33, and its last two beats, the length of the
        // Fill, begin at 6. So 2.3 is a pre-fill, 5.5 lies between 5.33 and 6 and is a post-fill
        // placed at 8 - 2 = 6, and 7.0 is past 6 and inserts at 8.
        float beat;
        bool onLane;
        Drop action;
        float position;
        bool ontoVerse;
    } cases[] = {
        {1.0f, true, Drop::insert, 0.0f, false},  // near the Verse's start: a gap opens before it
        {2.3f, true, Drop::preFill, 0.0f, true},  // in its first third
        {4.0f, true, Drop::replace, 0.0f, true},  // in its middle
        {5.5f, true, Drop::postFill, 6.0f, true}, // in its last third, before its last two beats
        {7.0f, true, Drop::insert, 8.0f, false},  // on its last two beats: after it
        {4.0f, false, Drop::none, 0.0f, false},   // off the lane
    };
    auto& lane = drumLane();
    const auto fill = clipNamed("Fill");
    lane.beginMoveTransaction(fill);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.beat);
        lane.updateMoveTransaction(fill, at(c.beat, c.onLane));
        EXPECT_EQ(lane.dropAction(), c.action);
        EXPECT_FLOAT_EQ(lane.dropPositionInBeats(), c.position);
        // A target exists where the drop acts on a clip. An insert goes between clips and has
        // none.
        EXPECT_EQ(lane.dropTarget() != nullptr, c.ontoVerse);
        if (c.ontoVerse)
        {
            EXPECT_EQ(lane.dropTarget()->item().getValueTree(), clipNamed("Verse").getValueTree());
        }
    }
    lane.endMoveTransaction(fill);
}

TEST_F(DrumLaneTest, DroppingAMovedClipIsOneUndoStep)
{
    const auto before = treeOf(drums());
    const struct
    {
        // At beat 7 the Fill goes in at 8 and pushes the Break from 8 to 10. At 2.3 it stops being
        // a clip of its own, and its name is kept on the Verse as a pre-fill.
        float beat;
        bool onLane;
        std::vector<Span> after;
        juce::String verseFill;
    } cases[] = {
        // Replacing the Verse: the Break closes up behind the 2-beat Fill.
        {4.0f, true, {{"Fill", 0, 2}, {"Break", 2, 6}}, {}},
        {2.3f, true, {{"Verse", 0, 8}, {"Break", 8, 12}}, "Fill"},
        {7.0f, true, {{"Verse", 0, 8}, {"Fill", 8, 10}, {"Break", 10, 14}}, {}},
        // Dropped off the lane, the clip goes.
        {4.0f, false, {{"Verse", 0, 8}, {"Break", 8, 12}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.beat);
        auto& lane = drumLane();
        const auto fill = clipNamed("Fill");
        lane.beginMoveTransaction(fill);
        // Updates twice, half a beat apart, so that the drop has to follow from the last position
        // and not from what an earlier preview left behind.
        lane.updateMoveTransaction(fill, at(c.beat - 0.5f, c.onLane));
        lane.updateMoveTransaction(fill, at(c.beat, c.onLane));
        lane.endMoveTransaction(fill);
        EXPECT_EQ(sequence(), c.after);
        EXPECT_EQ(clipNamed("Verse").getProperty(DrumIDs::drumPrefillSampleName).toString(), c.verseFill);
        EXPECT_EQ(project().getUndoManager()->getUndoDescription(), "Move Drums Clip");
        manager->undo();
        // The previews moved clips as well, so a single undo has to take back their changes along
        // with the drop.
        EXPECT_EQ(treeOf(drums()), before);
        runMessages(0.3);
    }
}

TEST_F(DrumLaneTest, AddingAPatternOpensAGapAndInsertsIt)
{
    writePattern("Crash", 2);
    // The length is in beats: the file's note ends at tick 1920, at 960 ticks a beat.
    EXPECT_DOUBLE_EQ(StudioDrumsTrack::getLengthOfMidiFile("Crash"), 2.0);
    const auto before = treeOf(drums());
    auto& lane = drumLane();
    lane.beginAddTransaction("Crash");
    // Beat 7 is within the Verse's last two beats, so the Crash is to go in after it, at 8.
    lane.updateAddTransaction(at(7.0f));
    EXPECT_EQ(lane.dropAction(), Drop::insert);
    // The preview has opened the gap before the Break.
    EXPECT_EQ(sequence()[1], (Span{"Break", 10, 14}));
    EXPECT_TRUE(lane.dropHighlight().isVisible());
    lane.endAddTransaction();
    EXPECT_EQ(sequence(), (std::vector<Span>{{"Verse", 0, 8}, {"Crash", 8, 10}, {"Break", 10, 14}, {"Fill", 14, 16}}));
    manager->undo();
    EXPECT_EQ(treeOf(drums()), before);
}

TEST_F(DrumLaneTest, MenuOffersClipActionsOnlyWithASelection)
{
    auto& lane = drumLane();
    auto pointer = finger();
    // Lands on the Verse, near beat 5.9. The next two taps are at beat 30, far past the sequence's
    // end at 14, where there is no clip for the menu to act on.
    pointer.tap(inLanes(lane, {5.0f * manager->getXByBeat(1.0f) + 200.0f, 20.0f}));
    pointer.tap(inLanes(lane, {manager->getXByBeat(30.0f), 20.0f}));
    pointer.tap(inLanes(lane, {manager->getXByBeat(30.0f), 20.0f}));
    EXPECT_EQ(lane.editMenu().titles(), std::vector<juce::String>{"Delete Sequence"});
    lane.clipSelectionChanged(true, *lane.clips()[0]);
    lane.displayActionsPopover({10.0f, 10.0f});
    EXPECT_EQ(lane.editMenu().titles(), (std::vector<juce::String>{"Cymbal", "Duplicate", "Delete Sequence"}));
}

TEST_F(DrumLaneTest, CymbalNamedAfterThePatternsLeadAndTakenOffAgain)
{
    auto verse = clipNamed("Verse");
    verse.setProperty(DrumIDs::drumSampleName, "Rock_Verse_2", false);
    auto& lane = drumLane();
    lane.clipSelectionChanged(true, *lane.clips()[0]);
    lane.menuCymbal();
    // The lead is the part before the first underscore: "Rock_Verse_2" gives "Rock", and "_Cymbal"
    // is added to it.
    EXPECT_EQ(verse.getProperty(DrumIDs::drumCymbalSampleName).toString(), "Rock_Cymbal");
    lane.menuCymbal();
    // The second call removes the property altogether instead of leaving it blank.
    EXPECT_FALSE(verse.hasProperty(DrumIDs::drumCymbalSampleName));
}

TEST_F(DrumLaneTest, DuplicateMakesRoomAndOneUndoRestores)
{
    auto& lane = drumLane();
    lane.clipSelectionChanged(true, *lane.clips()[1]);
    const auto before = treeOf(drums());
    lane.menuDuplicate();
    const auto after = sequence();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], (Span{"Verse", 0, 8}));
    EXPECT_EQ(after[1], (Span{"Break", 8, 12}));
    EXPECT_EQ(after[2].pattern, "Break");
    EXPECT_NEAR(after[2].start, 12.0, 0.001);
    // The copy of the four-beat Break fills 12 to 16, so the Fill moves from 12 to 16.
    EXPECT_EQ(after[3], (Span{"Fill", 16, 18}));
    manager->undo();
    EXPECT_EQ(treeOf(drums()), before);
}

TEST_F(DrumLaneTest, DeleteSequenceOnAnEmptyTrackRecordsNothing)
{
    auto& lane = drumLane();
    lane.menuDeleteTrack();
    EXPECT_EQ(drums().getNumChildren(), 0);
    EXPECT_EQ(project().getUndoManager()->getUndoDescription(), "Delete All Clips");
    // Drops the step of the first deletion, so that canUndo() below answers for the second one
    // alone.
    project().getUndoManager()->clearUndoHistory();
    lane.menuDeleteTrack();
    EXPECT_FALSE(project().getUndoManager()->canUndo());
}

TEST_F(DrumLaneTest, DraggingTheSelectedClipWithThePointerDropsItWhereItIsLet)
{
    auto& lane = drumLane();
    const auto& fill = *lane.clips()[2];
    auto pointer = finger();
    const auto from = inLanes(fill, {10.0f, 20.0f});
    pointer.tap(from);
    ASSERT_TRUE(fill.isClipSelected());
    // Taken after the tap, so that whatever selecting the clip changes is already in the snapshot.
    const auto before = treeOf(drums());
    // Onto the middle of the Verse: it replaces it, and the Break closes up behind it.
    const auto to = inLanes(lane, {manager->getXByBeat(4.0f), 20.0f});
    // The drop follows the pointer and not the clip's left edge: the Fill is held 10 points in,
    // and the pointer ends exactly on beat 4.
    pointer.drag(from, to - from, 10, 0, 0);
    EXPECT_EQ(sequence(), (std::vector<Span>{{"Fill", 0, 2}, {"Break", 2, 6}}));
    manager->undo();
    EXPECT_EQ(treeOf(drums()), before);
}
