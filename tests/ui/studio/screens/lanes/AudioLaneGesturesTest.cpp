/*
 * Plays a user's taps, holds and drags on an audio clip in the timeline lanes and reads the
 * outcome from the project's items, the views and the undo history. The fixture puts one
 * two-second clip on audio track 1, and select() brings it into the state that moving, trimming
 * and fading start from. Pointer positions pass from a view to the lanes' container before they
 * are used. One point is 100 samples, so expected sample values are drag distances times 100.
 * Tests of an edit take a snapshot of the track first and compare it after a single undo.
 */
#include "tests/ui/studio/screens/lanes/LanesFixture.h"

using namespace QN::DAW;
namespace names = Platform::Notifications;

namespace
{
juce::int64 sampleOf(const ProjectItem& clip, const juce::Identifier& key) { return juce::int64(clip.getProperty(key)); }
} // namespace

class AudioLaneGesturesTest : public LanesTest
{
protected:
    static constexpr juce::int64 start = 100000; // 1000 points into the timeline

    ProjectItem clip;

    void SetUp() override
    {
        LanesTest::SetUp();
        // The two seconds at 44100 Hz make 88200 samples, the length used throughout. addClip also
        // clears the undo history, so a later canUndo() speaks for the test's own edits.
        clip = addClip(1, start);
    }

    // Looked up on each call by the item's value tree, so it follows a view that has been rebuilt.
    // viewOf throws if `clip` is no longer an item with a view on lane 1, which is why tests that
    // undo in a loop assign `clip` again.
    AudioClipView& view() const { return viewOf(1, clip); }
    juce::Point<float> at(float x, float y) const { return inLanes(view(), {x, y}); }
    // Selects the clip with a click, as a user does before editing it.
    void select()
    {
        // The middle of the clip keeps the tap away from the handles at its corners, and also
        // works for a clip of 40 points.
        finger().tap(at(float(view().getWidth()) / 2.0f, 20.0f));
        // A failed ASSERT leaves select() but not the test that called it.
        ASSERT_TRUE(view().isClipSelected());
        runMessages(0.05);
    }
    // The track as the project holds it, once the edit has been undone.
    void expectUndoRestores(const juce::String& before, const juce::String& name)
    {
        // The name has to be read before the undo, which takes this step off the top of the
        // history.
        EXPECT_EQ(project().getUndoManager()->getUndoDescription(), name);
        manager->undo();
        EXPECT_EQ(treeOf(track(1)), before);
    }
};

TEST_F(AudioLaneGesturesTest, ClipSitsWhereItPlaysAndShowsTheLaneColours)
{
    const auto& v = view();
    // 100000 / 100 gives x = 1000 and 88200 / 100 gives a width of 882. The clip is one point
    // lower than its lane.
    EXPECT_EQ(v.getBounds(), juce::Rectangle<int>(1000, 0, 882, int(lanes->getTrackHeight()) - 1));
    // Unselected: a 1-point border in the lane's first colour over a body at alpha 0.6.
    const auto [top, bottom] = audioLane(1).getClipsColors();
    EXPECT_EQ(top, juce::Colour(127, 207, 48));
    // Taking a snapshot is a non-const call in JUCE, hence the cast on the const view.
    const auto image = const_cast<AudioClipView&>(v).createComponentSnapshot(v.getLocalBounds());
    EXPECT_EQ(image.getPixelAt(400, 0).getRed(), top.getRed());
}

TEST_F(AudioLaneGesturesTest, ClickSelectsTheClipAloneWithoutAnUndoStep)
{
    // Uses another file name because addClip writes its WAV under that name in the shared audio
    // folder, and "Take 1.wav" belongs to the fixture's clip.
    const auto other = addClip(3, 0, 1.0, 0.5f, "Take 2.wav");
    finger().tap(inLanes(viewOf(3, other), {50.0f, 20.0f}));
    ASSERT_TRUE(bool(other.getProperty(IDs::isSelected)));
    // Created after the other clip was selected, so that the one entry expected below comes from
    // select() alone.
    NotificationLog log{names::Studio::trackSelectedChanged};
    select();
    EXPECT_FALSE(bool(other.getProperty(IDs::isSelected)));
    EXPECT_TRUE(bool(clip.getProperty(IDs::isSelected)));
    ASSERT_EQ(log.entries.size(), 1u);
    // Audio track 1 is track 2 here, since the drum track takes index 0.
    EXPECT_EQ(log.entries[0].trackIndex, 2);
    EXPECT_FALSE(project().getUndoManager()->canUndo());
    // Selected: a 2-point border in the track's selected colour.
    const auto image = view().createComponentSnapshot(view().getLocalBounds());
    EXPECT_EQ(image.getPixelAt(400, 1), juce::Colour(181, 255, 85));
}

TEST_F(AudioLaneGesturesTest, DraggingTheSelectedClipMovesItInTimeAndToAnotherLane)
{
    select();
    // Taken after select(), because selecting writes isSelected on the clip without an undo step.
    // A snapshot from before it would not match after the undo.
    const auto before = treeOf(track(1));
    const float h = float(lanes->getTrackHeight());
    // 50 points to the right add 5000 samples, and two lane heights down lead from track 1 to
    // track 3.
    finger().drag(at(100.0f, 20.0f), {50.0f, 2.0f * h}, 10, 0, 0);
    const auto moved = track(3).getChild(track(3).getNumChildren() - 1);
    ASSERT_EQ(track(1).getNumChildren(), 0);
    EXPECT_EQ(sampleOf(moved, IDs::playStartSample), start + 5000);
    EXPECT_EQ(sampleOf(moved, IDs::playEndSample), start + 5000 + 88200);
    manager->undo();
    EXPECT_EQ(treeOf(track(1)), before);
    EXPECT_EQ(track(3).getNumChildren(), 0);
}

TEST_F(AudioLaneGesturesTest, DraggedClipStartsOnTheGridWhileTheGridIsOn)
{
    // At this zoom a beat is 220.5 points wide: the grid has a line every quarter beat.
    const float quarterBeat = 44100.0f * 60.0f / manager->getBpm() / 4.0f;
    // A guard on the zoom: the expected lines below hold for a grid of quarter beats.
    ASSERT_GE(manager->getXByBeat(1.0f), 40.0f);
    manager->setGridActive(true);
    const struct
    {
        float by;
        float line; // the grid line the clip's start lands on, counted from the timeline's start
    } cases[] = {{50.0f, 19.0f}, {-20.0f, 18.0f}, {-1000.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.by);
        clip = track(1).getChild(0);
        select();
        finger().drag(at(100.0f, 20.0f), {c.by, 0.0f}, 10, 0, 0);
        // Whole samples are stored with the fraction cut off: 19 * 5512.5 = 104737.5 becomes
        // 104737.
        EXPECT_EQ(sampleOf(track(1).getChild(0), IDs::playStartSample), juce::int64(c.line * quarterBeat));
        manager->undo();
    }
}

TEST_F(AudioLaneGesturesTest, HoldingAClipSelectsItAndThenDragsIt)
{
    auto pointer = finger();
    const auto from = at(100.0f, 20.0f);
    pointer.press(from);
    // The pointer is still down here: the selection has to come from the hold itself, not from a
    // release.
    ASSERT_TRUE(runUntil([&] { return view().isClipSelected(); }, 2.0));
    pointer.dragTo(from + juce::Point<float>(30.0f, 0.0f));
    // Both targets are measured from the press, so the clip travels 50 points in total, not 80.
    pointer.dragTo(from + juce::Point<float>(50.0f, 0.0f));
    pointer.release();
    EXPECT_EQ(sampleOf(track(1).getChild(0), IDs::playStartSample), start + 5000);
    // The release of the held press is no click: no menu follows.
    runMessages(0.4);
    EXPECT_FALSE(audioLane(1).editMenu().isShowing());
}

TEST_F(AudioLaneGesturesTest, DraggingAnUnselectedClipLeavesItWhereItIs)
{
    const auto before = treeOf(track(1));
    finger().drag(at(100.0f, 20.0f), {50.0f, 0.0f}, 10, 0, 0);
    // The snapshot includes isSelected, so this also shows that the drag did not leave the clip
    // selected.
    EXPECT_EQ(treeOf(track(1)), before);
    EXPECT_FALSE(project().getUndoManager()->canUndo());
}

TEST_F(AudioLaneGesturesTest, TrimmingByTheBottomHandles)
{
    const struct
    {
        bool left;
        float by;
        // Trimming the left edge by 30 points moves playStart and waveStart by the same 3000
        // samples, so the remaining audio keeps its place in time. Trimming the right edge by 40
        // points takes 4000 off playEnd and leaves the wave's start alone.
        juce::int64 playStart, playEnd, waveStart;
    } cases[] = {
        {true, 30.0f, start + 3000, start + 88200, 3000},
        // The file has no audio before its start: the left edge stays at the file's first sample.
        {true, -30.0f, start, start + 88200, 0},
        {false, -40.0f, start, start + 84200, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.by);
        select();
        const auto before = treeOf(track(1));
        auto& layer = *view().layer();
        const auto& handle = c.left ? layer.leftHandle() : layer.rightHandle();
        ASSERT_TRUE(handle.isVisible());
        // The pointer works in the container's coordinates, so the handle's centre is converted
        // before the press.
        const auto press = lanes->getLocalPoint(&handle, handle.getLocalBounds().getCentre().toFloat());
        finger().drag(press, {c.by, 0.0f}, 10, 0, 0);
        const auto trimmed = track(1).getChild(0);
        EXPECT_EQ(sampleOf(trimmed, IDs::playStartSample), c.playStart);
        EXPECT_EQ(sampleOf(trimmed, IDs::playEndSample), c.playEnd);
        EXPECT_EQ(sampleOf(trimmed, IDs::waveStartSample), c.waveStart);
        // Holds for the blocked drag too: its positions end where they began, yet a "Resize Clip"
        // step is expected.
        expectUndoRestores(before, "Resize Clip");
        clip = track(1).getChild(0);
    }
}

TEST_F(AudioLaneGesturesTest, FadesByTheTopHandles)
{
    const juce::int64 length = 88200;
    const struct
    {
        bool fadeIn;
        float by;
        // Both fade values are sample positions counted from the clip's start. A fade-out of 10000
        // samples is therefore stored as 88200 - 10000 = 78200, and no fade-out as the full
        // length.
        const juce::Identifier& key;
        juce::int64 value;
    } cases[] = {
        {true, 40.0f, IDs::fadeInSample, 4000},
        // As far left as it goes: no fade-in.
        {true, -400.0f, IDs::fadeInSample, 0},
        {false, -100.0f, IDs::fadeOutSample, length - 10000},
        // As far right as it goes: no fade-out.
        {false, 400.0f, IDs::fadeOutSample, length},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.by);
        select();
        const auto before = treeOf(track(1));
        auto& layer = *view().layer();
        auto& handle = c.fadeIn ? layer.fadeInHandle() : layer.fadeOutHandle();
        ASSERT_TRUE(handle.isVisible());
        const auto press = lanes->getLocalPoint(&handle, handle.getLocalBounds().getCentre().toFloat());
        finger().drag(press, {c.by, 0.0f}, 10, 0, 0);
        EXPECT_EQ(sampleOf(clip, c.key), c.value);
        // This mark sits on the track, so the snapshot holds it and the undo has to bring back its
        // earlier value as well.
        EXPECT_TRUE(bool(track(1).getProperty(IDs::edited)));
        expectUndoRestores(before, "Fade Clip");
    }
}

TEST_F(AudioLaneGesturesTest, NarrowClipShowsNoHandles)
{
    // 4000 samples: 40 points.
    clip.setProperty(IDs::playEndSample, start + 4000, false);
    clip.setProperty(IDs::waveEndSample, 4000, false);
    // The properties were written directly, so the lane is told to lay out its clips again before
    // the width is read.
    audioLane(1).updateClipsPositions(false);
    select();
    auto& layer = *view().layer();
    EXPECT_EQ(view().getWidth(), 40);
    EXPECT_FALSE(layer.leftHandle().isVisible());
    EXPECT_FALSE(layer.fadeInHandle().isVisible());
    // Narrowness hides the handles, while the fade itself is still drawn.
    EXPECT_TRUE(layer.fadeIn().isVisible());
}

TEST_F(AudioLaneGesturesTest, ClickOnTheSelectedClipOpensItsMenuLaterAndSplitsAtThePlayPosition)
{
    select();
    manager->setPosition(int32_t(start + 30000));
    const auto before = treeOf(track(1));
    finger().tap(at(200.0f, 20.0f));
    auto& menu = audioLane(1).editMenu();
    // The menu must not open within the tap; it comes later, while messages run.
    EXPECT_FALSE(menu.isShowing());
    ASSERT_TRUE(runUntil([&] { return menu.isShowing(); }, 2.0));
    EXPECT_EQ(menu.titles(), (std::vector<juce::String>{"Cut", "Copy", "Copy Track", "Delete", "Delete Track", "Norm.", "Split"}));
    ASSERT_TRUE(menu.choose("Split"));
    ASSERT_EQ(track(1).getNumChildren(), 2);
    std::vector<std::pair<juce::int64, juce::int64>> spans;
    for (int i = 0; i < 2; ++i)
        spans.emplace_back(sampleOf(track(1).getChild(i), IDs::playStartSample), sampleOf(track(1).getChild(i), IDs::playEndSample));
    // Sorted because the order of the two halves among the track's children is not part of the
    // expectation.
    std::sort(spans.begin(), spans.end());
    EXPECT_EQ(spans, (std::vector<std::pair<juce::int64, juce::int64>>{{start, start + 30000}, {start + 30000, start + 88200}}));
    EXPECT_EQ(audioLane(1).clips().size(), 2u);
    expectUndoRestores(before, "Split Clip");
}

// The corner handles take only drags: a tap on one of the selected clip's is the clip's tap, which opens its
// menu and leaves the clip and its fades as they were.
TEST_F(AudioLaneGesturesTest, TapOnAHandleOfTheSelectedClipOpensItsMenu)
{
    select();
    const auto before = treeOf(track(1));
    auto& layer = *view().layer();
    auto& menu = audioLane(1).editMenu();
    for (ClipHandle* handle : {&layer.leftHandle(), &layer.rightHandle(), &layer.fadeInHandle(), &layer.fadeOutHandle()})
    {
        SCOPED_TRACE(int(handle->handleType));
        ASSERT_TRUE(handle->isVisible());
        const auto at = lanes->getLocalPoint(handle, handle->getLocalBounds().getCentre().toFloat());
        // Makes sure the handle is the component under the pointer; otherwise the tap would reach
        // the clip directly and prove nothing about handles.
        ASSERT_EQ(finger().targetAt(at), handle);
        finger().tap(at);
        EXPECT_TRUE(runUntil([&] { return menu.isShowing(); }, 2.0));
        EXPECT_EQ(treeOf(track(1)), before);
        // Closed again so that the next pass waits for a new menu and does not find this one still
        // showing.
        menu.hide();
    }
}

TEST_F(AudioLaneGesturesTest, SplitAtTheClipsEdgeDoesNothing)
{
    select();
    // At either edge one of the halves would have no length, so neither a second clip nor an undo
    // step may appear.
    for (const juce::int64 position : {start, start + 88200})
    {
        manager->setPosition(int32_t(position));
        audioLane(1).menuSplit();
        EXPECT_EQ(track(1).getNumChildren(), 1);
        EXPECT_FALSE(project().getUndoManager()->canUndo());
    }
}

TEST_F(AudioLaneGesturesTest, CopyThenPasteAtThePlayPositionOnAnotherLane)
{
    select();
    audioLane(1).menuCopy();
    manager->setPosition(400000);
    // 5.5 lane heights down is the middle of lane 5, which is audio track 4 because the drums are
    // lane 0. The first tap selects that track and the second opens its menu.
    finger().tap({100.0f, 5.5f * float(lanes->getTrackHeight())});
    ASSERT_EQ(lanes->getSelectedTrack(), 5);
    finger().tap({100.0f, 5.5f * float(lanes->getTrackHeight())});
    auto& menu = audioLane(4).editMenu();
    ASSERT_EQ(menu.titles(), std::vector<juce::String>{"Paste"});
    const auto before = treeOf(track(4));
    ASSERT_TRUE(menu.choose("Paste"));
    ASSERT_EQ(track(4).getNumChildren(), 1);
    // The paste goes to the play position of 400000, not to the tapped x, which stands for sample
    // 10000.
    EXPECT_EQ(sampleOf(track(4).getChild(0), IDs::playStartSample), 400000);
    EXPECT_EQ(sampleOf(track(4).getChild(0), IDs::playEndSample), 400000 + 88200);
    EXPECT_EQ(sampleOf(clip, IDs::playStartSample), start);
    EXPECT_EQ(project().getUndoManager()->getUndoDescription(), "Paste Clip");
    manager->undo();
    EXPECT_EQ(treeOf(track(4)), before);
}

// Runs on the plain lanes fixture, so there is no clip on the tracks.
TEST_F(LanesTest, RecordingOverlayCoversTheRecordedStretchOfTheArmedTrackOnly)
{
    ASSERT_TRUE(armed(0));
    manager->setPosition(50000);
    manager->record();
    manager->play();
    ASSERT_TRUE(manager->isRecording());
    // Moves the transport ahead by hand instead of waiting for playback. The stretch from 50000 to
    // 150000 samples is 500 to 1500 points, hence a width of 1000.
    QN::DAW::Engine::getInstance()->getTransport()->setPosition(150000);
    lanes->updateRecordingClip();
    const auto& overlay = audioLane(0).recordingOverlay();
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.getBounds(), juce::Rectangle<int>(500, 0, 1000, int(lanes->getTrackHeight()) - 1));
    EXPECT_FALSE(audioLane(1).recordingOverlay().isVisible());
    manager->stop();
    lanes->updateRecordingClip();
    EXPECT_FALSE(overlay.isVisible());
}

TEST_F(AudioLaneGesturesTest, NormalisingWritesTheCopyBesideTheTakeAndPointsTheClipAtIt)
{
    select();
    const auto before = treeOf(track(1));
    audioLane(1).displayActionsPopover({10.0f, 10.0f});
    ASSERT_TRUE(audioLane(1).editMenu().choose("Norm."));
    const auto copy = project().getAudioFolder().getChildFile("Take 1_Norm.wav");
    EXPECT_TRUE(copy.existsAsFile());
    // Hides the fixture's member of the same name and reads the item that the track holds after
    // the edit.
    const auto clip = track(1).getChild(0);
    EXPECT_EQ(clip.getProperty(IDs::audioFile).toString(), "Take 1_Norm.wav");
    EXPECT_EQ(clip.getProperty(IDs::fullAudioFile).toString(), copy.getFullPathName());
    EXPECT_EQ(sampleOf(clip, IDs::playStartSample), start);
    // The new file gets its peak file when its clip is shown again.
    EXPECT_TRUE(copy.withFileExtension("peak").existsAsFile());
    expectUndoRestores(before, "Normalize Clip");
}

TEST_F(AudioLaneGesturesTest, CopyTrackPastesEveryClipAtItsTimeOnAnotherTrack)
{
    addClip(1, 400000, 1.0, 0.5f, "Take 2.wav");
    select();
    audioLane(1).menuCopyTrack();
    const auto before = treeOf(track(5));
    audioLane(5).menuPaste();
    std::vector<juce::int64> starts;
    for (int i = 0; i < track(5).getNumChildren(); ++i)
        starts.push_back(sampleOf(track(5).getChild(i), IDs::playStartSample));
    std::sort(starts.begin(), starts.end());
    // No play position is set: unlike a single pasted clip, the clips of a copied track keep their
    // own times.
    EXPECT_EQ(starts, (std::vector<juce::int64>{start, 400000}));
    EXPECT_EQ(track(1).getNumChildren(), 2);
    EXPECT_EQ(project().getUndoManager()->getUndoDescription(), "Paste Clip");
    // Both clips were pasted as one step, so one undo has to remove them together.
    manager->undo();
    EXPECT_EQ(treeOf(track(5)), before);
}
