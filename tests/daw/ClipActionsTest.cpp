/*
 * Applies clip edit commands to one track of a new project and compares the ranges left there with
 * expected lists, in some tests also after undo and redo. The fixture adds clips unrecorded, so
 * undo() takes back the command alone. spans() sorts the track's sample clips, which keeps the
 * comparison independent of child order. Tests that need the new clip read child 0, where the
 * commands are expected to put it.
 */
#include "daw/DawIdentifiers.h"
#include "daw/NewProject.h"
#include "daw/Project.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/DuplicateClipAction.h"
#include "daw/actions/MoveClipCommand.h"
#include "daw/actions/PunchClipAction.h"
#include "daw/actions/PunchClipActionFromFile.h"
#include "daw/actions/SplitClipCommand.h"
#include "tests/daw/DawTestSupport.h"

#include <algorithm>
#include <vector>

using namespace QN::DAW;

namespace
{
// A sample clip's placement: timeline range and file range.
struct Span
{
    // Both ranges are half-open and count samples, so [300, 600) touches a clip that starts at 600
    // without overlapping it.
    juce::int64 playStart, playEnd, waveStart, waveEnd;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& s)
{
    return out << "[" << s.playStart << "," << s.playEnd << ") wave [" << s.waveStart << "," << s.waveEnd
               << ")";
}

class ClipActionsTest : public DawTest
{
protected:
    Project project{folder.getChildFile("Song.daw"), ".daw"};
    ProjectItem track;

    void SetUp() override
    {
        DawTest::SetUp();
        buildNewProject(project);
        track = createProjectItem(&project, IDs::PROCESSOR, "Track");
        project.getMainGroup().addChild(track, -1, false);
        // Drops whatever the project setup recorded, so that an undo in a test cannot reach back
        // and remove the track.
        project.getUndoManager()->clearUndoHistory();
    }

    // A sample clip on the track (unrecorded) playing its file from `waveStart`, with no fades.
    ProjectItem addSampleClip(Span span, int clipId = 0)
    {
        auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "Clip");
        const juce::int64 length = span.playEnd - span.playStart;
        clip.setProperty(IDs::clipType, 0, false);
        clip.setProperty(IDs::playStartSample, span.playStart, false);
        clip.setProperty(IDs::playEndSample, span.playEnd, false);
        clip.setProperty(IDs::waveStartSample, span.waveStart, false);
        clip.setProperty(IDs::waveEndSample, span.waveEnd, false);
        clip.setProperty(IDs::fadeInSample, 0, false);
        // A fade-out is stored as the place in the clip where it starts, so the full length means
        // that there is none.
        clip.setProperty(IDs::fadeOutSample, length, false);
        clip.setProperty(IDs::clipId, clipId, false);
        track.addChild(clip, -1, false);
        return clip;
    }

    // A beat clip of rising notes at the beats `times` from its start, placed on the track (unrecorded).
    ProjectItem addBeatClip(double start, double end, std::initializer_list<double> times)
    {
        auto clip = createProjectItem(&project, IDs::MIDICLIP, "Midi");
        MIDI::RefMidiMessageSequence::Ptr sequence = new MIDI::RefMidiMessageSequence();
        int note = 60;
        for (double t : times)
            sequence->addEvent(juce::MidiMessage::noteOn(1, note++, 0.5f), t);
        // The end is written after the setup call so that the caller's value is the one that
        // stands. Event times count from `start`: with 4.0, an event at 1.0 sounds at beat 5.0.
        setupMidiClipFromSequence(clip, sequence.get(), start);
        clip.setProperty(IDs::playEndBeat, end, false);
        track.addChild(clip, -1, false);
        return clip;
    }

    std::vector<Span> spans() const
    {
        std::vector<Span> result;
        for (int i = 0; i < track.getNumChildren(); ++i)
        {
            const auto clip = track.getChild(i);
            if (!clip.hasType(IDs::AUDIOCLIP)) continue;
            const auto get = [&clip](const juce::Identifier& key)
            { return juce::int64(clip.getProperty(key)); };
            result.push_back({get(IDs::playStartSample), get(IDs::playEndSample), get(IDs::waveStartSample),
                              get(IDs::waveEndSample)});
        }
        // New clips go in front of older ones, so child order says nothing about time. std::sort
        // is not stable, so expected lists need distinct starts, in rising order.
        std::sort(result.begin(), result.end(),
                  [](const Span& a, const Span& b) { return a.playStart < b.playStart; });
        return result;
    }

    static MIDI::RefMidiMessageSequence* sequenceOf(const ProjectItem& clip)
    {
        return dynamic_cast<MIDI::RefMidiMessageSequence*>(clip.getProperty(IDs::midiSequence).getObject());
    }

    void undo() { ASSERT_TRUE(project.getUndoManager()->undo()); }
    void redo() { ASSERT_TRUE(project.getUndoManager()->redo()); }
};

TEST_F(ClipActionsTest, APunchReplacesWhatLiesUnderItsRangeAndUndoRestoresIt)
{
    // The punched clip plays [300, 600) from file position 5000.
    const Span punched{300, 600, 5000, 5300};
    const struct
    {
        // `before` is also compared with spans() after the undo, so it has to be listed by rising
        // start like `after`. In the third case the clip [500, 800) loses its first 100 samples to
        // the punch, which moves its file start from 0 to 100.
        std::vector<Span> before, after;
    } cases[] = {
        // Inside one clip: two pieces, the right one's file start advanced by the same amount.
        {{{0, 1000, 0, 1000}}, {{0, 300, 0, 300}, punched, {600, 1000, 600, 1000}}},
        // Starting exactly at the punch start and ending inside: deleted, not split.
        {{{300, 500, 0, 200}}, {punched}},
        // Across either end, and a clip exactly on the range.
        {{{100, 400, 0, 300}, {500, 800, 0, 300}}, {{100, 300, 0, 200}, punched, {600, 800, 100, 300}}},
        {{{300, 600, 0, 300}, {600, 700, 0, 100}}, {punched, {600, 700, 0, 100}}},
    };
    for (const auto& c : cases)
    {
        track.removeAllChildren(false);
        for (const auto& span : c.before)
            addSampleClip(span);
        auto clip = createProjectItem(&project, IDs::AUDIOCLIP, "New");
        clip.setProperty(IDs::playStartSample, punched.playStart, false);
        clip.setProperty(IDs::playEndSample, punched.playEnd, false);
        clip.setProperty(IDs::waveStartSample, punched.waveStart, false);
        clip.setProperty(IDs::waveEndSample, punched.waveEnd, false);
        // Opens a transaction, so that the cuts, the deletions and the insertion of one punch are
        // undone together and apart from the previous case.
        project.beginTransaction("Clip Record");
        // The action is a temporary and gone before undo() runs, so perform() itself has to record
        // its changes in the project's undo manager.
        Actions::PunchClipAction(clip, track).perform();
        EXPECT_EQ(spans(), c.after) << c.before.front();
        // ValueTree equality is identity, so this holds only if the given clip itself was inserted
        // at the front, and not a copy of it.
        EXPECT_EQ(track.getChild(0).getValueTree(), clip.getValueTree());
        EXPECT_TRUE(bool(track.getProperty(IDs::edited)));
        undo();
        EXPECT_EQ(spans(), c.before);
        redo();
        EXPECT_EQ(spans(), c.after);
    }
}

TEST_F(ClipActionsTest, ASplitShortensACutFadeInAndKeepsTheFadeOutBehindIt)
{
    // A clip at 1000 playing 100000 samples from file position 200, fade-in 50000, fade-out from 80000.
    const struct
    {
        // The right piece's fade-out start is the old one less the offset, but at least 0: 80000 -
        // 48000 = 32000, while 80000 - 90000 gives 0. A fade-in that ends before the cut stays
        // whole, as 50000 does at the cut 60000.
        juce::int64 offset, leftFadeIn, rightFadeOut;
    } cases[] = {
        {48000, 3900, 32000}, // cut inside the fade-in past 44100: shortened by 44100
        {30000, 0, 50000},    // cut inside the fade-in before 44100: none left
        {60000, 50000, 20000},
        {90000, 50000, 0}, // cut inside the fade-out: the right piece's starts at once
    };
    for (const auto& c : cases)
    {
        track.removeAllChildren(false);
        auto clip = addSampleClip({1000, 101000, 200, 100200}, 7);
        clip.setProperty(IDs::fadeInSample, 50000, false);
        clip.setProperty(IDs::fadeOutSample, 80000, false);
        // The command takes a position on the timeline, not an offset in the clip; for sample
        // clips it is in samples, for beat clips in beats.
        Actions::SplitClipCommand(clip, double(1000 + c.offset)).perform();
        ASSERT_EQ(track.getNumChildren(), 2);
        const auto right = track.getChild(0);
        const juce::int64 split = 200 + c.offset;
        EXPECT_EQ(spans(), (std::vector<Span>{{1000, 1000 + c.offset, 200, split},
                                              {1000 + c.offset, 101000, split, 100200}}));
        EXPECT_EQ(juce::int64(clip.getProperty(IDs::fadeInSample)), c.leftFadeIn) << c.offset;
        EXPECT_EQ(juce::int64(clip.getProperty(IDs::fadeOutSample)), c.offset)
            << "no fade-out on the left piece";
        EXPECT_EQ(juce::int64(right.getProperty(IDs::fadeInSample)), 0);
        EXPECT_EQ(juce::int64(right.getProperty(IDs::fadeOutSample)), c.rightFadeOut) << c.offset;
        EXPECT_NE(int(right.getProperty(IDs::clipId)), 7);
    }
}

TEST_F(ClipActionsTest, SplittingABeatClipKeepsAnEventAtTheSplitOnTheLeftAndGivesTheRightItsOwnSequence)
{
    // The split at beat 5.0 is 1.0 beats into the clip, exactly on the second event, which stays
    // left: two events there, one on the right.
    auto clip = addBeatClip(4.0, 8.0, {0.0, 1.0, 2.5});
    Actions::SplitClipCommand(clip, 5.0).perform();
    ASSERT_EQ(track.getNumChildren(), 2);
    const auto right = track.getChild(0);
    EXPECT_DOUBLE_EQ(double(clip.getProperty(IDs::playEndBeat)), 5.0);
    EXPECT_DOUBLE_EQ(double(right.getProperty(IDs::playStartBeat)), 5.0);
    EXPECT_DOUBLE_EQ(double(right.getProperty(IDs::playEndBeat)), 8.0);
    ASSERT_NE(sequenceOf(right), sequenceOf(clip));
    EXPECT_EQ(sequenceOf(clip)->getNumEvents(), 2);
    ASSERT_EQ(sequenceOf(right)->getNumEvents(), 1);
    // The time stays counted from beat 4.0, the start of the unsplit clip. Counted from the right
    // piece's own start it would be 1.5.
    EXPECT_DOUBLE_EQ(sequenceOf(right)->getEventTime(0), 2.5);
}

TEST_F(ClipActionsTest, ADuplicateFollowsItsSourceAndSoundsTheSame)
{
    auto samples = addSampleClip({100, 200, 30, 130}, 71);
    samples.setProperty(IDs::amplitude, 0.5, false);
    auto beats = addBeatClip(1.0, 3.0, {0.5});
    Actions::DuplicateClipAction(samples).perform();
    Actions::DuplicateClipAction(beats).perform();
    ASSERT_EQ(track.getNumChildren(), 4);
    // Each duplicate goes in at the front, so the beat clip's copy, made last, comes before the
    // sample clip's.
    const auto beatCopy = track.getChild(0), sampleCopy = track.getChild(1);
    // The copy starts one sample after the source's end, at 201 and not 200, and plays the same
    // file range.
    EXPECT_EQ(spans(), (std::vector<Span>{{100, 200, 30, 130}, {201, 301, 30, 130}}));
    EXPECT_DOUBLE_EQ(double(sampleCopy.getProperty(IDs::amplitude)), 0.5);
    EXPECT_NE(int(sampleCopy.getProperty(IDs::clipId)), 71);
    // The beat copy starts 0.0001 beats after the source's end, in float precision. The double
    // 3.0001 differs from its float value by more than EXPECT_DOUBLE_EQ allows.
    const double start = float(3.0001);
    EXPECT_DOUBLE_EQ(double(beatCopy.getProperty(IDs::playStartBeat)), start);
    EXPECT_DOUBLE_EQ(double(beatCopy.getProperty(IDs::playEndBeat)), start + 2.0);
    ASSERT_NE(sequenceOf(beatCopy), sequenceOf(beats));
    EXPECT_EQ(sequenceOf(beatCopy)->getNumEvents(), 1);
}

TEST_F(ClipActionsTest, MovingOrCopyingAClipPlacesItWithANewIdAndUndoPutsItBack)
{
    const struct
    {
        // The clip lands on [500, 600), inside the other clip's [450, 700). Without a punch the
        // two overlap; with one the other is cut in two, and its right piece's file start becomes
        // 600 - 450 = 150.
        bool copy, punch;
        std::vector<Span> after;
    } cases[] = {
        {false, false, {{450, 700, 0, 250}, {500, 600, 0, 100}}},
        {false, true, {{450, 500, 0, 50}, {500, 600, 0, 100}, {600, 700, 150, 250}}},
        {true, true, {{0, 100, 0, 100}, {450, 700, 0, 250}, {500, 600, 0, 100}}}, // copies do not punch
    };
    for (const auto& c : cases)
    {
        track.removeAllChildren(false);
        auto clip = addSampleClip({0, 100, 0, 100}, 71);
        addSampleClip({450, 700, 0, 250}, 72);
        const std::vector<Span> before = spans();
        project.beginTransaction("Move Clip");
        Actions::MoveClipCommand(track, clip, c.copy, c.punch, 500.0).perform();
        EXPECT_EQ(spans(), c.after) << c.copy << c.punch;
        const auto moved = track.getChild(0);
        EXPECT_EQ(int(moved.getProperty(IDs::playStartSample)), 500);
        // The id changes even for a plain move, which otherwise keeps the same tree; a copy is a
        // new tree and leaves its source in place.
        EXPECT_NE(int(moved.getProperty(IDs::clipId)), 71);
        EXPECT_EQ(moved.getValueTree() == clip.getValueTree(), !c.copy);
        undo();
        EXPECT_EQ(spans(), before) << c.copy << c.punch;
    }
}

TEST_F(ClipActionsTest, ADeletedClipComesBackWithUndoAndGoesAgainWithRedo)
{
    auto clip = addSampleClip({0, 100, 0, 100});
    project.beginTransaction("Delete Clip");
    Actions::DeleteClipCommand(clip).perform();
    EXPECT_TRUE(spans().empty());
    EXPECT_TRUE(bool(track.getProperty(IDs::edited)));
    undo();
    EXPECT_EQ(spans(), (std::vector<Span>{{0, 100, 0, 100}}));
    redo();
    EXPECT_TRUE(spans().empty());
}

TEST_F(ClipActionsTest, ATakePunchedFromAFileReplacesAudioClipsOnlyAndUndoRemovesIt)
{
    const auto take = folder.getChildFile("Take.wav");
    juce::AudioBuffer<float> silence(1, 300);
    silence.clear();
    // The action gets no length, so the file has to exist first: its 300 samples placed at 200
    // give the range [200, 500).
    ASSERT_TRUE(writeWavFile(take, silence, 44100.0, 16));
    addSampleClip({0, 1000, 0, 1000});
    addBeatClip(0.0, 4.0, {});
    project.beginTransaction("Clip Record");
    Actions::PunchClipActionFromFile(take, track, 200, 120.0).perform();
    EXPECT_EQ(spans(), (std::vector<Span>{{0, 200, 0, 200}, {200, 500, 0, 300}, {500, 1000, 500, 1000}}));
    const auto recorded = track.getChild(0);
    EXPECT_EQ(recorded.getProperty(IDs::fullAudioFile).toString(), take.getFullPathName());
    EXPECT_DOUBLE_EQ(double(recorded.getProperty(IDs::recordedBpm)), 120.0);
    EXPECT_EQ(track.getNumChildren(), 4) << "the beat clip stays";
    undo();
    EXPECT_EQ(spans(), (std::vector<Span>{{0, 1000, 0, 1000}}));
    EXPECT_EQ(track.getNumChildren(), 2);

    // A file that cannot be read still gives a clip, with its names and no range.
    Actions::PunchClipActionFromFile(folder.getChildFile("Missing.wav"), track, 200, 120.0).perform();
    EXPECT_EQ(track.getChild(0).getProperty(IDs::audioFile).toString(), "Missing.wav");
    EXPECT_FALSE(track.getChild(0).hasProperty(IDs::playEndSample));
}
} // namespace
