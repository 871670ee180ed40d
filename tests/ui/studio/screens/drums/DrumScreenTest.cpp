/*
 * Drives the drum screen through pointer presses, taps and drags at window points, with some
 * direct calls to it, and checks the project, labels, loop, tempo and preview sound that follow.
 * The fixture first writes a small drum library to disk, then builds the screen over the studio
 * manager and a metronome. Tests name a pattern by its role or a place by its beat, and helpers
 * turn either into a window point through the live layout. Results are read back from the
 * project's drum track rather than from the lane's views. The screen has to go before the objects
 * it was given.
 */
#include "tests/ui/studio/screens/lanes/LanesFixture.h"

#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/DrumResources.h"
#include "drums/DrumCatalogue.h"
#include "platform/services/AlertPresenter.h"
#include "tools/MetronomeManager.h"
#include "tools/looper/Looper.h"
#include "tools/looper/LooperManager.h"
#include "ui/studio/screens/drums/DrumsViewController.h"

using namespace QN::DAW;

namespace
{
// The plain values of one drum clip in beats. The defaulted equality lets a test compare a whole
// sequence at once, with exact doubles, which suits clips that lie on whole beats.
struct Clip
{
    std::string pattern;
    double start, end;
    bool operator==(const Clip&) const = default;
};
// Lets GoogleTest print a clip readably when a comparison of clips or of a sequence fails.
std::ostream& operator<<(std::ostream& out, const Clip& c) { return out << c.pattern << " " << c.start << ".." << c.end; }

// Where each role sits on the ring, from the catalogue's rule.
int positionOfRole(int role)
{
    // Inverts roleAtPosition by trying every position, so the ring's order stays defined in the
    // catalogue alone. A role outside the catalogue gives -1, which patternButton would cast to an
    // index unchecked, so pass only valid roles.
    for (int p = 0; p < DrumCatalogue::roleCount; ++p)
        if (DrumCatalogue::roleAtPosition(p) == role) return p;
    return -1;
}
} // namespace

// The drum screen shown in a tablet window over the project "Song", with a drum library of the test's own:
// every Rock and Rests pattern, the intro 4 beats long, every other role 8, each with a recording.
class DrumScreenTest : public LanesTest
{
protected:
    juce::Component window;
    std::unique_ptr<DrumsViewController> screen;
    // Declared after the screen and so destroyed before it if left to the destructors. The reset
    // in TearDown ends the screen while the metronome it was given still exists.
    QN::ZRB::TK::MetronomeManager metronome;

    void SetUp() override
    {
        LanesTest::SetUp();
        // The path is set before installPattern asks DrumResources for its folder and before the
        // screen is made, so both work with the test's own library.
        environment.set("VANTOR_RESOURCES", path("resources").c_str());
        for (const std::string style : {"Rock", "Rests"})
            for (int groove = 0; groove < DrumCatalogue::grooveCount; ++groove)
                for (int role = 0; role < DrumCatalogue::roleCount; ++role)
                    installPattern(DrumCatalogue::patternName(style, groove, role), role == 0 ? 4 : 8);
        // The window needs its size first, because the screen takes its bounds from the window's
        // and every pointer position depends on the resulting layout.
        window.setBounds(referenceBounds(Idiom::tablet));
        screen = std::make_unique<DrumsViewController>(*manager, Idiom::tablet);
        screen->setMetronomeManager(&metronome);
        screen->setBounds(window.getLocalBounds());
        window.setVisible(true);
        window.addAndMakeVisible(*screen);
    }
    void TearDown() override
    {
        // The screen was built on the base fixture's manager, so it goes before the base class
        // takes its own state down.
        screen.reset();
        LanesTest::TearDown();
    }

    // A pattern's hits (a kick on every beat, held to the next) and its recording.
    static void installPattern(const std::string& name, int beats)
    {
        // At 960 ticks a beat the last note-off falls on the pattern's full length: for 4 beats,
        // 960 * 4 = 3840. Each note-off is added before the next beat's note-on at the same tick,
        // so one kick ends before the next starts.
        juce::MidiMessageSequence hits;
        for (int beat = 0; beat < beats; ++beat)
        {
            hits.addEvent(juce::MidiMessage::noteOn(10, 36, 1.0f), 960.0 * beat);
            hits.addEvent(juce::MidiMessage::noteOff(10, 36), 960.0 * (beat + 1));
        }
        juce::MidiFile file;
        // Has to match the 960 used for the event times above. With another value the same ticks
        // would mean a different number of beats.
        file.setTicksPerQuarterNote(960);
        file.addTrack(hits);
        const auto folder = DrumResources::folder();
        // A failed ASSERT leaves only this function, not SetUp, which goes on with the next
        // pattern; the failure is still recorded against the test.
        ASSERT_TRUE(folder.createDirectory());
        juce::MemoryOutputStream bytes;
        ASSERT_TRUE(file.writeTo(bytes));
        ASSERT_TRUE(folder.getChildFile(name + ".mid").replaceWithData(bytes.getData(), bytes.getDataSize()));
        // Half a second a beat, which is 120 beats a minute: 4 beats give 88200 frames, or 2
        // seconds. The last of the clicks below starts at frame 66150, well inside the buffer.
        juce::AudioBuffer<float> audio(2, 44100 * beats / 2);
        audio.clear();
        for (int beat = 0; beat < beats; ++beat)
            audio.setSample(0, beat * 22050, 0.5f);
        ASSERT_TRUE(writeWavFile(folder.getChildFile(name + ".wav"), audio, 44100.0, 16));
    }

    static ProjectItem drums() { return StudioTrackNodes::item(0, NodeKind::drumsTrack); }
    // The project's drum clips by their start.
    static std::vector<Clip> sequence()
    {
        // Sorted by start because the order of the track's children need not be the order in time.
        // An empty track gives an empty list.
        std::vector<Clip> clips;
        for (int i = 0; i < drums().getNumChildren(); ++i)
        {
            const auto clip = drums().getChild(i);
            clips.push_back({clip.getProperty(DrumIDs::drumSampleName).toString().toStdString(),
                             double(clip.getProperty(IDs::playStartBeat)), double(clip.getProperty(IDs::playEndBeat))});
        }
        std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.start < b.start; });
        return clips;
    }

    DrumsArcButton& patternButton(int role) const { return *screen->patternButtons()[size_t(positionOfRole(role))]; }
    // The middle of a pattern's sector, in the window.
    juce::Point<float> onPattern(int role) const { return onSector(patternButton(role)); }
    // Takes the point halfway along the arc and halfway between its two radii, so it lies inside
    // the ring's band. The centre of the component's rectangle need not be on the sector at all.
    juce::Point<float> onSector(DrumsArcButton& sector) const
    {
        const auto& arc = sector.arc;
        const auto middle = sector.polarPointAtDegrees(arc.startDegrees + arc.sizeDegrees / 2,
                                                       (arc.innerRadius + arc.outerRadius) / 2);
        return window.getLocalPoint(&sector, middle);
    }
    // A point of the drum lane at the beat, in the window.
    juce::Point<float> onLane(float beat) const
    {
        // The point is converted from the track's own coordinates, so the lane's place and scroll
        // position are taken into account when the call is made.
        return window.getLocalPoint(screen->track(), juce::Point<float>{beat * DrumsTrack::pointsPerBeat, 20.0f});
    }
    // Each call makes a new pointer. A test that looks at the screen while the finger is down must
    // keep one in a variable between press and release.
    SyntheticPointer user() { return SyntheticPointer(window); }
    void dragPattern(int role, juce::Point<float> to)
    {
        const auto from = onPattern(role);
        user().drag(from, to - from, 12, 0, 0);
    }
    // A hidden label and a visible one without text both give an empty string, so comparing with
    // "" means that the user reads no hint.
    juce::String hint() const
    {
        const auto& label = screen->label("snareMessageLabel");
        return label.isVisible() ? label.getText() : juce::String();
    }
    // Ordered by role and not by place on the ring, so index 2 is the button that patternButton(2)
    // returns.
    std::vector<bool> statuses() const
    {
        std::vector<bool> on;
        for (int role = 0; role < DrumCatalogue::roleCount; ++role)
            on.push_back(patternButton(role).getStatus());
        return on;
    }
    void tap(const juce::String& id) { user().tap(window.getLocalPoint(&screen->button(id), screen->button(id).getLocalBounds().getCentre().toFloat())); }
    // Whether the preview adds anything to the drum track over a second.
    bool previewSounds()
    {
        // Waits for the recording first, so that silence cannot merely mean that loading was
        // unfinished. The block starts at zero, and anything above zero in either channel must
        // then come from the preview.
        auto& preview = screen->preview();
        preview.waitForLoad();
        juce::AudioBuffer<float> block(2, 44100);
        block.clear();
        preview.renderNextBlock(block, block.getNumSamples());
        return block.getMagnitude(0, block.getNumSamples()) > 0.0f;
    }
    // Seen when it and every view up to the screen are visible.
    bool seen(const juce::Component& view) const
    {
        // isVisible tells only a component's own flag, so a view inside a hidden parent would
        // still pass without this walk. The view must be a descendant of the screen, since the
        // loop ends only on reaching it.
        for (auto* up = &view; up != screen.get(); up = up->getParentComponent())
            if (!up->isVisible()) return false;
        return true;
    }
};

// The beat of a drop chooses the place in the row, not the start. Drops at beats 1, 6 and 14 give
// clips at 0, 4 and 12, each beginning where the one before ends: 4 beats of intro, then 8 and 8.
TEST_F(DrumScreenTest, PatternsDraggedOntoTheLaneBecomeTheProjectsDrumClips)
{
    ASSERT_NE(screen->track(), nullptr);
    dragPattern(0, onLane(1.0f));
    EXPECT_FALSE(screen->userIsDragging());
    dragPattern(1, onLane(6.0f));
    dragPattern(7, onLane(14.0f));
    const std::vector<Clip> built = {{"Rock_1Groove1_1Intro", 0, 4}, {"Rock_1Groove1_2MainA", 4, 12}, {"Rock_1Groove1_8Outro", 12, 20}};
    EXPECT_EQ(sequence(), built);
    EXPECT_EQ(screen->track()->clips().size(), 3u);
    EXPECT_EQ(statuses(), std::vector<bool>(8, false));
    EXPECT_EQ(hint(), "");
    // The groove and style chosen name the next pattern.
    screen->grooveNextPressed();
    // Stepping the groove also changes the number after the style, from Rock_1Groove1 to
    // Rock_2Groove2. Role 3 is written as 4 in the name, and the new clip follows the outro's end
    // at beat 20.
    dragPattern(3, onLane(22.0f));
    EXPECT_EQ(sequence().back(), (Clip{"Rock_2Groove2_4VarA", 20, 28}));
    // A drop off the lane adds nothing.
    dragPattern(2, window.getLocalPoint(screen.get(), juce::Point<float>{10.0f, 60.0f}));
    EXPECT_EQ(sequence().size(), 4u);
}

// The press is held across the checks, so they see the state during a touch: a hint, a lit button
// and the other sector disabled. The release has to undo all three and leave the preview silent.
TEST_F(DrumScreenTest, WithoutPreviewATouchOnlyTellsToDrag)
{
    auto finger = user();
    finger.press(onPattern(1));
    EXPECT_EQ(hint(), "Drag the pattern to the sequence");
    EXPECT_TRUE(patternButton(1).getStatus());
    EXPECT_FALSE(patternButton(2).isEnabled()) << "a second pattern cannot be touched meanwhile";
    EXPECT_FALSE(screen->label("snarePatternLabel").isVisible());
    finger.release();
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(statuses(), std::vector<bool>(8, false));
    EXPECT_TRUE(patternButton(2).isEnabled());
    EXPECT_FALSE(previewSounds());
}

// The touches build on one another, so their order matters: the second row turns off what the
// first turned on, and the last moves the light while role 0 is still playing.
TEST_F(DrumScreenTest, InPreviewModeThePatternsAreARadioGroupThatPlays)
{
    tap("previewButton");
    ASSERT_TRUE(screen->isPreviewMode());
    const struct
    {
        int role;
        int lit; // -1: none
        const char* caption;
    } touches[] = {
        {0, 0, "INTRO"},  // on, and it plays
        {0, -1, nullptr}, // the same again: off and silent
        {0, 0, "INTRO"},
        {2, 2, "MAIN B"}, // another moves the light and the sound to it
    };
    for (const auto& t : touches)
    {
        user().tap(onPattern(t.role));
        std::vector<bool> expected(8, false);
        // At most one entry is set, so the comparison of the whole vector also catches a button
        // that stayed lit when the light moved on.
        if (t.lit >= 0) expected[size_t(t.lit)] = true;
        EXPECT_EQ(statuses(), expected) << "touch of " << t.role;
        EXPECT_EQ(previewSounds(), t.lit >= 0);
        EXPECT_EQ(screen->label("snarePatternLabel").isVisible(), t.caption != nullptr);
        if (t.caption != nullptr)
        {
            EXPECT_EQ(screen->label("snarePatternLabel").getText(), t.caption);
        }
        EXPECT_EQ(hint(), "");
    }
    // A drag stops the preview, and the button is off after the drop.
    dragPattern(1, onLane(1.0f));
    EXPECT_FALSE(previewSounds());
    EXPECT_EQ(statuses(), std::vector<bool>(8, false));
    EXPECT_EQ(sequence().size(), 1u);
    // Switching the preview off silences it and puts every button out.
    user().tap(onPattern(3));
    // Asserted before the preview is switched off, because the silence checked next would prove
    // nothing if no sound had been playing.
    ASSERT_TRUE(previewSounds());
    tap("previewButton");
    EXPECT_FALSE(previewSounds());
    EXPECT_EQ(statuses(), std::vector<bool>(8, false));
}

TEST_F(DrumScreenTest, ThePreviewPlaysAtTheStudioTempo)
{
    // The expected length of a beat is 44100 * 60 / bpm samples: 22050 at 120 and 29400 at 90. The
    // second pass changes the tempo on a screen that already exists, so the preview must follow
    // the change.
    for (const float bpm : {120.0f, 90.0f})
    {
        manager->setBpm(bpm);
        EXPECT_EQ(screen->preview().getSamplesPerBeat(), juce::roundToInt(44100.0 * 60.0 / bpm)) << bpm;
    }
}

TEST_F(DrumScreenTest, ARandomSequenceReplacesTheTrackOnceConfirmed)
{
    dragPattern(0, onLane(1.0f));
    std::function<void(size_t)> answer;
    Platform::Alert asked;
    // The presenter only stores the alert and its callback, and the test picks a button later: 0
    // cancels, 1 confirms. It refers to local variables, so it is replaced by an empty one before
    // they go out of scope.
    Platform::setAlertPresenter([&](const Platform::Alert& alert, const std::function<void(size_t)>& tapped) {
        asked = alert;
        answer = tapped;
    });
    const auto ask = [&] {
        tap("randomButton");
        ASSERT_EQ(asked.title, "Randomize sequence");
        ASSERT_EQ(asked.message, "Would you like to create a random sequence?");
        ASSERT_EQ(asked.buttons.size(), 2u);
    };
    ask();
    answer(0); // Cancel
    EXPECT_EQ(sequence().size(), 1u);
    EXPECT_FALSE(screen->snare().isAnimating());

    ask();
    answer(1);
    EXPECT_TRUE(screen->snare().isAnimating());
    // The fixed plan of a random sequence: nine roles in this order, with fill A used twice. The
    // groove is left open, so only the start and end of each name are compared.
    const char* roles[] = {"_1Intro", "_2MainA", "_6FillA", "_4VarA", "_6FillA", "_3MainB", "_7FillB", "_5VarB", "_8Outro"};
    auto clips = sequence();
    // Nine and not ten: the intro dragged in at the beginning was replaced, not kept in front of
    // the new sequence.
    ASSERT_EQ(clips.size(), 9u);
    double end = 0.0;
    for (size_t k = 0; k < clips.size(); ++k)
    {
        EXPECT_TRUE(juce::String(clips[k].pattern).startsWith("Rock_")) << clips[k];
        EXPECT_TRUE(juce::String(clips[k].pattern).endsWith(roles[k])) << clips[k];
        // Each clip must start exactly where the last one ended, which rules out both gaps and
        // overlaps. With the lengths installed here the starts run 0, 4, 12, 20 and so on.
        EXPECT_EQ(clips[k].start, end) << "back to back from beat 0";
        end = clips[k].end;
    }

    // Steps back by the name shown, so the test does not depend on how many styles there are. It
    // ends only if the catalogue has a style labelled Rests.
    while (screen->label("styleLabel").getText() != "Rests")
        tap("stylePrev");
    ask();
    answer(1);
    Platform::setAlertPresenter({});
    clips = sequence();
    ASSERT_EQ(clips.size(), 9u);
    for (const auto& clip : clips)
        EXPECT_TRUE(juce::String(clip.pattern).startsWith("Rests_1Groove1_")) << clip;
}

// Entering Rests puts the groove back to 1, and returning to Rock keeps it there instead of
// restoring groove 3. The same buttons change their captions from role names to lengths, and the
// snare shows the length in capitals.
TEST_F(DrumScreenTest, TheRestsStyleShowsLengthsAndNoGroove)
{
    tap("grooveNext");
    tap("grooveNext");
    EXPECT_EQ(screen->label("grooveLabel").getText(), "Groove 3");
    EXPECT_EQ(patternButton(1).labelText(), juce::String("Main A"));
    // Ring position 4 carries the intro, which is role 0. Position and role are thus different
    // indices, and a test that needs a role goes through patternButton.
    EXPECT_EQ(screen->patternButtons()[4]->arc.startDegrees, 180.5f);
    EXPECT_EQ(screen->patternButtons()[4]->labelText(), juce::String("Intro"));
    tap("stylePrev"); // from Rock back to the last style
    EXPECT_EQ(screen->label("styleLabel").getText(), "Rests");
    EXPECT_EQ(screen->label("grooveLabel").getText(), "Groove 1");
    // Checked with seen and not isVisible, so it holds whether the button itself or a view around
    // it is what was hidden.
    EXPECT_FALSE(seen(screen->button("grooveNext")));
    EXPECT_EQ(patternButton(1).labelText(), juce::String("2 Bars"));
    tap("previewButton");
    user().tap(onPattern(1));
    EXPECT_EQ(screen->label("snareStyleLabel").getText(), "Rests");
    EXPECT_EQ(screen->label("snareGrooveLabel").getText(), "");
    EXPECT_EQ(screen->label("snarePatternLabel").getText(), "2 BARS");
    tap("styleNext");
    EXPECT_EQ(screen->label("styleLabel").getText(), "Rock");
    EXPECT_TRUE(seen(screen->button("grooveNext")));
    EXPECT_EQ(screen->label("grooveLabel").getText(), "Groove 1");
    // A layout pass builds the ring afresh with the style's captions.
    screen->setSize(screen->getWidth(), screen->getHeight() - 1);
    EXPECT_EQ(patternButton(1).labelText(), juce::String("Main A"));
    EXPECT_EQ(statuses(), std::vector<bool>(8, false));
}

// Pressing play ends loop learning in both halves. With no clips playback starts without a loop;
// with a 4-beat intro and an 8-beat main pattern the loop runs from 0 to 12.
TEST_F(DrumScreenTest, PlayWithLoopLearningLoopsTheWholeSequenceOrNothing)
{
    tap("loopButton");
    EXPECT_EQ(hint(), "Tap patterns\nto set loop length\nor tap Play button\nto set the whole sequence.");
    tap("playButton");
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_TRUE(screen->button("playButton").getToggleState());
    EXPECT_FALSE(manager->isLooping()) << "an empty lane gives no loop";
    EXPECT_FALSE(screen->button("loopButton").getToggleState());
    EXPECT_EQ(hint(), "");
    tap("playButton");
    EXPECT_FALSE(manager->isPlaying());

    dragPattern(0, onLane(1.0f));
    dragPattern(1, onLane(6.0f));
    tap("loopButton");
    tap("playButton");
    EXPECT_TRUE(manager->isLooping());
    EXPECT_EQ(manager->getLoopStart(), 0.0f);
    EXPECT_EQ(manager->getLoopEnd(), 12.0f);
    EXPECT_FALSE(screen->button("loopButton").getToggleState());
}

TEST_F(DrumScreenTest, TheCursorMovesInWholeBeatsAndTurnsThePageWhilePlaying)
{
    // The beat is rounded down and then multiplied by 10 points: 7.9 gives 70, 8.0 gives 80 and
    // 0.4 gives 0. Calling timerCallback directly avoids waiting for the timer.
    for (const auto& [beat, x] : {std::pair{7.9f, 70}, {8.0f, 80}, {0.4f, 0}})
    {
        manager->setPositionInBeats(beat);
        screen->timerCallback();
        EXPECT_EQ(screen->cursor().getBounds(), juce::Rectangle<int>(x, 0, 10, 1)) << beat;
    }
    screen->setSize(320, 476); // as in the tablet's popover
    screen->doRandomize();    // a sequence longer than the lane's view
    auto& scroll = screen->trackScrollView();
    // Makes sure there is a further page to turn to; in a shorter track the scroll position could
    // stay at 0 for that reason alone.
    ASSERT_GT(screen->track()->getWidth(), scroll.getViewWidth() * 2);
    // The beat whose cursor lies 30 points before the right edge of the view, which is 3 beats at
    // 10 points each. The same position is tried stopped and then playing, so only playback
    // explains the page turn.
    const float nearEdge = float(scroll.getViewWidth() - 30) / DrumsViewController::pointsPerBeat;
    manager->setPositionInBeats(nearEdge);
    screen->timerCallback();
    EXPECT_EQ(scroll.getViewPositionX(), 0) << "stopped: no page turn";
    manager->play();
    screen->timerCallback();
    EXPECT_GT(scroll.getViewPositionX(), 0);
}

// A single press yields no tempo, and must leave both the metronome and the cursor as they were. A
// chosen tempo changes the metronome but keeps the position in beats, compared with a small
// tolerance.
TEST_F(DrumScreenTest, ATapThatGivesNoTempoChangesNothing)
{
    manager->setPositionInBeats(5.0f);
    metronome.setTempo(100.0f);
    screen->bpmButtonPressed();
    EXPECT_EQ(metronome.getTempo(), 100.0f);
    EXPECT_EQ(manager->getPositionInBeats(), 5.0);
    screen->didSelectBPM(140.0f);
    EXPECT_EQ(metronome.getTempo(), 140.0f);
    EXPECT_NEAR(manager->getPositionInBeats(), 5.0, 1e-3) << "the cursor keeps its beat";
    EXPECT_EQ(screen->button("bpmButton").getButtonText(), "140.0");
}

TEST_F(DrumScreenTest, WhileTheLooperRunsACoverOnlyTellsItWasTouched)
{
    // Both are local and end before TearDown destroys the screen, so the screen is told to drop
    // the manager at the end of the test.
    QN::ZRB::TK::Looper looper;
    QN::ZRB::TK::LooperManager looperManager(looper);
    screen->setLooperManager(&looperManager);
    NotificationLog log({Platform::Notifications::Screens::studioDisabledPressed});
    looperManager.recordStart();
    ASSERT_TRUE(looperManager.isActive());
    EXPECT_TRUE(screen->cover().isVisible());
    // The cover has to be what the pointer hits over a pattern. That is why the tap is announced
    // once while the button below stays unlit.
    EXPECT_EQ(user().targetAt(onPattern(1)), &screen->cover());
    user().tap(onPattern(1));
    EXPECT_EQ(log.names(), std::vector<std::string>{"studioDisabledPressedNotification"});
    EXPECT_FALSE(patternButton(1).getStatus());
    looperManager.clear();
    EXPECT_FALSE(screen->cover().isVisible());
    screen->setLooperManager(nullptr);
}

TEST_F(DrumScreenTest, TheMixStripExportsTheSequenceForFileSharing)
{
    dragPattern(0, onLane(1.0f));
    EXPECT_FALSE(screen->mixView().isVisible());
    tap("mixToggle");
    ASSERT_TRUE(screen->mixView().isVisible());
    Platform::Alert asked;
    std::function<void(size_t)> answer;
    Platform::setAlertPresenter([&](const Platform::Alert& alert, const std::function<void(size_t)>& tapped) {
        asked = alert;
        answer = tapped;
    });
    user().tap(onSector(screen->mixView().exportButton));
    // The alert's callback has already been copied into answer, so the presenter can be removed
    // before a button is chosen.
    Platform::setAlertPresenter({});
    ASSERT_EQ(asked.title, "Export Sequence");
    ASSERT_EQ(asked.buttons.size(), 3u);
    EXPECT_EQ(asked.buttons[1].title, "File Sharing");
    answer(1);
    EXPECT_EQ(exports->drumExports, 1);
    tap("mixToggle");
    // Opening the strip is checked at once, but closing it only after half a second of messages,
    // so that it has time to disappear.
    runMessages(0.5);
    EXPECT_FALSE(screen->mixView().isVisible());
}

TEST_F(DrumScreenTest, TheLaneTellsWhatATouchOnAClipCanDoAndLearnsTheLoopFromIt)
{
    dragPattern(0, onLane(1.0f));
    dragPattern(1, onLane(6.0f));
    user().tap(onLane(6.0f));
    EXPECT_EQ(hint(), "Tap the pattern to display the editing menu. Tap and hold the pattern to move it in the sequence.");
    tap("loopButton");
    EXPECT_TRUE(screen->ruler().isLoopBlinking());
    // Beat 6 lies in the main pattern, which runs from 4 to 12. Two taps on the same clip make it
    // both the first and the last of the loop, so the loop takes that clip's bounds.
    user().tap(onLane(6.0f));
    user().tap(onLane(6.0f));
    EXPECT_FALSE(screen->button("loopButton").getToggleState()) << "the lane ended the learning";
    EXPECT_FALSE(screen->ruler().isLoopBlinking());
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(manager->getLoopStart(), 4.0f);
    EXPECT_EQ(manager->getLoopEnd(), 12.0f);
    EXPECT_EQ(screen->ruler().loopStartBeat, 4.0f) << "the ruler marks the loop";
    EXPECT_EQ(screen->ruler().loopEndBeat, 12.0f);
}

// On the tablet over the studio's arrangement the screen docks: no ruler, and a pattern dragged goes to the
// arrangement's drum lane, not to the screen's own.
TEST_F(DrumScreenTest, DockedOverTheArrangementDragsBuildTheArrangementsDrumLane)
{
    auto arrangement = StudioDrumsTrack::make(*manager, drums());
    arrangement->setBounds(0, 0, 600, 70);
    window.addAndMakeVisible(*arrangement);
    // A child added later lies on top. Sent to the back, the arrangement leaves the screen's
    // sectors first in line for the presses.
    arrangement->toBack();
    manager->setStudioDrumsTrack(arrangement.get());
    manager->studioSectionVisibilityChanged(true);
    // Hiding and showing makes the screen take up the changed studio state; setting a visible
    // component visible again would notify nobody. The same step undocks it below.
    screen->setVisible(false);
    screen->setVisible(true);
    ASSERT_TRUE(screen->isDocked());
    EXPECT_FALSE(screen->ruler().isVisible());

    dragPattern(1, onLane(6.0f));
    EXPECT_TRUE(sequence().empty()) << "the screen's own lane is no target while docked";
    dragPattern(0, window.getLocalPoint(arrangement.get(), juce::Point<float>{5.0f, 35.0f}));
    EXPECT_EQ(sequence(), (std::vector<Clip>{{"Rock_1Groove1_1Intro", 0, 4}}));

    manager->studioSectionVisibilityChanged(false);
    screen->setVisible(false);
    screen->setVisible(true);
    EXPECT_FALSE(screen->isDocked());
    EXPECT_TRUE(screen->ruler().isVisible());
    // The manager belongs to the fixture and outlives this local lane, so its pointer is cleared
    // before the lane is destroyed.
    manager->setStudioDrumsTrack(nullptr);
}

// A long press on the tempo opens the picker at the current tempo along the screen's foot; its choices set
// the tempo and the release that ends the press taps none.
TEST_F(DrumScreenTest, ALongPressOnTheTempoOpensThePicker)
{
    metronome.setTempo(100.0f);
    screen->bpmLongPressed();
    BPMPicker& picker = screen->tempoPicker();
    ASSERT_EQ(picker.getParentComponent(), screen.get());
    EXPECT_EQ(picker.getBottom(), screen->getHeight());
    EXPECT_FLOAT_EQ(picker.newBpm(), 100.0f);
    // Stands for the click that the release of the long press brings. The tempo must still be 100
    // after it.
    screen->bpmButtonPressed();
    EXPECT_EQ(metronome.getTempo(), 100.0f);
    // The first wheel counts whole beats from BPMPicker::lowest, hence the subtraction; row 5 of
    // the second adds 0.5, giving 131.5. The metronome follows the wheels before Done is pressed.
    picker.selectRow(0, 131 - BPMPicker::lowest);
    picker.selectRow(1, 5);
    EXPECT_FLOAT_EQ(metronome.getTempo(), 131.5f);
    EXPECT_EQ(screen->button("bpmButton").getButtonText(), "131.5");
    picker.doneButton().onClick();
    EXPECT_EQ(picker.getParentComponent(), nullptr);
}

// A clip held still shows the red frame until released; "Delete Sequence" asks, deletes every pattern and
// tells the screen as a drag's end does; the tap that ends loop learning opens no menu.
TEST_F(DrumScreenTest, TheLanesLongPressDeleteAndLearningTap)
{
    dragPattern(0, onLane(1.0f));
    dragPattern(1, onLane(6.0f));
    auto& lane = *screen->track();
    auto finger = user();
    finger.press(onLane(6.0f));
    // The finger stays down while messages run, so the hold is recognised before the frame is
    // looked for. Beat 6 is in the second clip, which must be the frame's parent.
    runMessages(0.6);
    ASSERT_NE(lane.longPressFrame().getParentComponent(), nullptr);
    EXPECT_EQ(lane.longPressFrame().getParentComponent(), lane.clips()[1].get());
    finger.release();
    EXPECT_EQ(lane.longPressFrame().getParentComponent(), nullptr);

    tap("loopButton");
    user().tap(onLane(6.0f));
    user().tap(onLane(6.0f));
    // Gives a menu time to open; checked straight after the taps, its absence would show little.
    runMessages(0.5);
    EXPECT_FALSE(lane.editMenu().isShowing()) << "the learning tap opened the clip's menu";

    std::function<void(size_t)> answer;
    Platform::Alert asked;
    Platform::setAlertPresenter([&](const Platform::Alert& alert, const std::function<void(size_t)>& tapped) {
        asked = alert;
        answer = tapped;
    });
    // Created after the two drags, so it counts only what deleting posts. Two requests but one
    // name in the log means that the cancelled one announced nothing.
    NotificationLog log({Platform::Notifications::DrumLane::clipDragEnded});
    lane.menuDeleteTrack();
    ASSERT_EQ(asked.title, "Delete sequence?");
    EXPECT_EQ(asked.message, "This action will delete all patterns");
    answer(0);
    EXPECT_EQ(sequence().size(), 2u) << "Cancel deletes nothing";
    lane.menuDeleteTrack();
    answer(1);
    Platform::setAlertPresenter({});
    EXPECT_TRUE(sequence().empty());
    EXPECT_EQ(log.names().size(), 1u);
}
