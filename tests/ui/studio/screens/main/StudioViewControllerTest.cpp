/*
 * Drives the studio's main screen as a user would and checks that the screen, the studio manager
 * and the core agree afterwards. Input comes in three ways: clicks and taps, direct calls to the
 * screen's handlers, and notifications posted as other parts of the app post them. Direct calls
 * and posts are expected to act at once, so their results are read on the next line; animations
 * and timed feedback are polled with runUntil(). StudioScreenTest makes a fresh studio for each
 * test, but open() must be called before there is a screen.
 */
#include "tests/ui/studio/screens/main/StudioScreenFixture.h"

#include "platform/base/Notifications.h"
#include "tests/platform/PostedNames.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tools/MetronomeManager.h"
#include "ui/kit/SectionButton.h"
#include "ui/studio/screens/lanes/RulerView.h"
#include "ui/studio/screens/lanes/StudioAudioTrack.h"
#include "ui/studio/screens/lanes/StudioTrack.h"
#include "ui/studio/screens/lanes/TrackLanesContainer.h"
#include "ui/studio/screens/main/ChannelStripPanel.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/main/TimelineViewport.h"
#include "ui/studio/screens/projects/ProjectsViewController.h"

#include <gmock/gmock.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <filesystem>
#include <utility>

namespace names = Platform::Notifications;

namespace
{
// The tests read the effect straight after this returns, so they count on delivery within the
// call.
void post(Platform::NotificationName name, Platform::NotificationInfo info = {})
{
    Platform::NotificationCenter::shared().post(name, std::move(info));
}
} // namespace

// ---- the transport bar --------------------------------------------------------------------------

TEST_F(StudioScreenTest, playButtonStartsAndStopsTheTransportAndShowsIt)
{
    auto& s = open(Idiom::tablet);
    ASSERT_TRUE(s.isAppeared());
    click(s.button("playButton"));
    EXPECT_TRUE(studio->isPlaying());
    EXPECT_TRUE(s.button("playButton").isSelected());
    click(s.button("playButton"));
    EXPECT_FALSE(studio->isPlaying());
    EXPECT_FALSE(s.button("playButton").isSelected());
}

TEST_F(StudioScreenTest, recordIsRefusedWhileTheLoopIsOn)
{
    auto& s = open(Idiom::tablet);
    // The end has to lie after the start for this to be a loop; the other way round the pair means
    // a punch region.
    studio->setLoopEnd(8.0f);
    studio->setLoopEnabled(true);
    click(s.button("recButton"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert.title, "Warning");
    EXPECT_EQ(alerts[0].alert.message, "Recording is disabled while loop is active");
    EXPECT_FALSE(studio->isRecording());
    EXPECT_FALSE(studio->isPlaying());
}

TEST_F(StudioScreenTest, recordFromStopRecordsAndPlays)
{
    auto& s = open(Idiom::phone);
    click(s.button("recButton"));
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(studio->isRecording());
    EXPECT_TRUE(studio->isPlaying());
    EXPECT_TRUE(s.button("recButton").isSelected());
    click(s.button("recButton"));
    studio->stop();
}

TEST_F(StudioScreenTest, loopOutWithTheLoopOnSetsTheEndAndJumpsToTheStart)
{
    auto& s = open(Idiom::tablet);
    studio->setPositionInBeats(4.0f);
    s.loopInButtonPressed();
    EXPECT_FLOAT_EQ(studio->getLoopStart(), 4.0f);
    EXPECT_TRUE(s.button("loopInButton").isSelected());
    studio->setPositionInBeats(12.0f);
    // Switching the loop on from beat 12 sends the position back to the start at 4.
    s.loopButtonPressed();
    EXPECT_TRUE(studio->isLooping());
    EXPECT_NEAR(studio->getPositionInBeats(), 4.0, 0.01);
    studio->setPositionInBeats(12.0f);
    s.loopOutPressed();
    EXPECT_FLOAT_EQ(studio->getLoopEnd(), 12.0f);
    EXPECT_NEAR(studio->getPositionInBeats(), 4.0, 0.01);
    // Off, the position stays.
    studio->setPositionInBeats(6.0f);
    s.loopButtonPressed();
    EXPECT_FALSE(studio->isLooping());
    EXPECT_NEAR(studio->getPositionInBeats(), 6.0, 0.01);
    // The flash is over 0.3 s after it began.
    EXPECT_TRUE(runUntil([&] { return !s.button("loopInButton").isSelected(); }, 1.0));
}

TEST_F(StudioScreenTest, bpmButtonShowsTheTempoWithOneDecimal)
{
    auto& s = open(Idiom::tablet);
    for (const auto& [tempo, title] : {std::pair{120.0f, "120.0 BPM"}, std::pair{87.5f, "87.5 BPM"}})
    {
        // The title is renewed on bpmChanged, which is posted here by hand after the tempo is set.
        core->dawMetronomeManager().setTempo(tempo);
        post(names::Core::bpmChanged);
        EXPECT_EQ(s.button("bpmButton").getButtonText(), title);
    }
}

TEST_F(StudioScreenTest, changingTheTempoInThePickerKeepsTheCursorOnItsBeat)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        auto& s = open(idiom);
        // open() replaces the screen on the second pass, but the core and the studio carry over,
        // so tempo and position are set again.
        core->dawMetronomeManager().setTempo(120.0f);
        studio->setPositionInBeats(8.0f);
        click(s.button("bpmButton"));
        EXPECT_TRUE(s.button("bpmButton").isSelected());
        ASSERT_NE(s.bpmPicker().getParentComponent(), nullptr);
        EXPECT_FLOAT_EQ(s.bpmPicker().newBpm(), 120.0f);
        // Rows count up from the lowest tempo, so row 60 - lowest is 60 BPM. The choice reaches
        // the metronome at once, before it is confirmed.
        s.bpmPicker().selectRow(0, 60 - BPMPicker::lowest);
        EXPECT_FLOAT_EQ(core->dawMetronomeManager().getTempo(), 60.0f);
        // Beat 8 is 4 s in at 120 BPM and 8 s in at 60, so the position in time has to move for
        // the beat to stay.
        EXPECT_NEAR(studio->getPositionInBeats(), 8.0, 0.01);
        // Cancel puts the first tempo back and closes the picker.
        s.bpmPicker().cancelButton().onClick();
        EXPECT_FLOAT_EQ(core->dawMetronomeManager().getTempo(), 120.0f);
        EXPECT_EQ(s.bpmPicker().getParentComponent(), nullptr) << int(idiom);
    }
}

TEST_F(StudioScreenTest, metronomeTapsAndLongPressStepThroughItsStates)
{
    auto& s = open(Idiom::tablet);
    auto& metronome = core->dawMetronomeManager();
    metronome.setState(0);
    post(names::Core::metronomeChanged);
    // A tap leads from 0 to 1 and from 1 to 0; a long press leads from 0 to 2, where the button is
    // not lit; a tap from 2 leads to 1. Of the three states, only 1 lights the button.
    const struct
    {
        bool longPress;
        unsigned state;
        bool selected;
    } steps[] = {{false, 1, true}, {false, 0, false}, {true, 2, false}, {false, 1, true}};
    for (const auto& step : steps)
    {
        if (step.longPress)
            s.metronomeLongPressed();
        else
            click(s.button("metronomeButton"));
        EXPECT_EQ(metronome.getState(), step.state);
        EXPECT_EQ(s.button("metronomeButton").isSelected(), step.selected) << step.state;
    }
}

TEST_F(StudioScreenTest, rewindFeedbackLightsTheButtonForAMoment)
{
    auto& s = open(Idiom::tablet);
    post(names::Studio::rewindTriggered);
    EXPECT_TRUE(s.button("rewindButton").isSelected());
    EXPECT_TRUE(runUntil([&] { return !s.button("rewindButton").isSelected(); }, 1.5));
}

TEST_F(StudioScreenTest, helpButtonAndTheTooltipsStateFollowEachOther)
{
    auto& s = open(Idiom::tablet);
    PostedNames posted{names::Screens::tooltipsButtonPressed};
    click(s.button("helpButton"));
    EXPECT_THAT(posted.names, testing::ElementsAre("tooltipsButtonPressedNotification"));
    EXPECT_TRUE(s.button("helpButton").isSelected());
    // The same notification sent from elsewhere with its state off clears the button, so the
    // button follows the tooltips as well as leading them.
    post(names::Screens::tooltipsButtonPressed, Platform::NotificationInfo().set(names::Screens::state, false));
    EXPECT_FALSE(s.button("helpButton").isSelected());
}

// ---- undo and redo ------------------------------------------------------------------------------

// A bounce's end is one undo step: undo from the edit bar gives back the project file as it was, redo the
// bounced one. Two attributes stay as the bounce left them, by design: the clip id counter (ids are never
// given twice) and the replaced track's effect state, which a replacement writes without recording it.
TEST_F(StudioScreenTest, bounceIsOneUndoStepThatTheEditBarUndoesAndRedoes)
{
    auto& s = open(Idiom::tablet);
    const auto saved = [this] {
        std::string text = savedProject();
        // Each key runs from the space before the attribute to its opening quote, and the erase
        // goes on through the closing one. For a lastClipId of 12 that is 13 characters of key, 2
        // of value and the quote, 16 in all. The text closes up, so the next search starts at the
        // same place.
        for (const std::string key : {" lastClipId=\"", " fxButton=\""})
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
                text.erase(at, text.find('"', at + key.size()) + 1 - at);
        return text;
    };
    const std::string before = saved();
    EXPECT_FALSE(s.button("undoButton").isEnabled());
    PostedNames posted{StudioScreenNotifications::bounceOperationComplete};
    // No export runs here: a one-second tone at the project's rate is announced as its finished
    // file, and the import it sets off is done when post() returns.
    post(StudioScreenNotifications::bounceExportEnded,
         Platform::NotificationInfo().set(names::Export::filePath,
                                          writeTone(path("mix.wav"), studio->getProjectSampleRate())));
    EXPECT_EQ(posted.names.size(), 1u);
    EXPECT_TRUE(studio->trackHasData(0));
    const std::string bounced = saved();
    // Without a difference here the comparison after undo would prove nothing.
    ASSERT_NE(bounced, before);
    ASSERT_TRUE(s.button("undoButton").isEnabled());
    click(s.button("undoButton"));
    EXPECT_FALSE(studio->trackHasData(0));
    EXPECT_EQ(saved(), before);
    ASSERT_TRUE(s.button("redoButton").isEnabled());
    click(s.button("redoButton"));
    EXPECT_EQ(saved(), bounced);
}

TEST_F(StudioScreenTest, bounceAsksFirstAndAnEmptyProjectIsRefused)
{
    auto& s = open(Idiom::tablet);
    click(s.button("editOpenButton"));
    ASSERT_NE(s.loopEditPad(), nullptr);
    click(s.button("bounceButton"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert.title, "Bounce Audio");
    EXPECT_EQ(alerts[0].alert.message, "Bounce all tracks to track 1?");
    ASSERT_EQ(alerts[0].alert.buttons.size(), 2u);
    alerts[0].tap(0); // Cancel
    EXPECT_FALSE(s.projectExporter().isExporting());
    EXPECT_FALSE(ModalOptimizingPanel::isShown());
    alerts[0].tap(1); // Bounce, with nothing recorded
    // The check for an empty project comes after the confirmation, so it shows as a second alert.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].alert.title, "Project is empty");
    EXPECT_FALSE(s.projectExporter().isExporting());
}

// ---- the timeline -------------------------------------------------------------------------------

TEST_F(StudioScreenTest, firstZoomMakesTheContentThePreferredNumberOfViewsWide)
{
    // The zoom is the content's width in views: 11 on the tablet, so a view 800 wide would have
    // content of 8800.
    for (const auto& [idiom, zoom] : {std::pair{Idiom::tablet, 11.0}, std::pair{Idiom::phone, 8.0}})
    {
        auto& s = open(idiom);
        auto& view = s.tracksScrollView();
        EXPECT_DOUBLE_EQ(s.zoomScale(), zoom);
        EXPECT_NEAR(view.getContentWidth(), zoom * view.getWidth(), 1.0) << int(idiom);
        EXPECT_EQ(s.tracksContainer().getWidth(), juce::roundToInt(view.getContentWidth()));
        EXPECT_FLOAT_EQ(s.ruler().getVisibleWidth(), float(view.getContentWidth()));
    }
}

TEST_F(StudioScreenTest, zoomKeepsTheSampleUnderThePointerAndStaysWithinItsLimits)
{
    auto& s = open(Idiom::tablet);
    auto& view = s.tracksScrollView();
    view.setContentOffset({2000.0, 0.0});
    const float pointer = 300.0f;
    // Content x is the scroll offset plus the place in the view: 2000 + 300 = 2300 here. Doubling
    // the zoom takes that to 4600, so the offset has to become about 4300 to keep the pointer on
    // the sample.
    const float before = studio->getSampleByX(float(view.contentOffset().x) + pointer);
    view.zoomStep(2.0, pointer);
    EXPECT_DOUBLE_EQ(s.zoomScale(), 22.0);
    // The offset moves in whole points: the sample stays within one point of the pointer.
    const double samplesPerPoint = studio->getSampleByX(1.0f) - studio->getSampleByX(0.0f);
    // The tolerance is measured at the new zoom, where a point covers half as many samples as
    // before.
    EXPECT_NEAR(studio->getSampleByX(float(view.contentOffset().x) + pointer), before, samplesPerPoint);
    // Eight doublings from 22 would reach 5632, and twelve halvings follow; each run is expected
    // to stop at its limit instead of passing it.
    for (int i = 0; i < 8; ++i)
        view.zoomStep(2.0, pointer);
    EXPECT_DOUBLE_EQ(s.zoomScale(), StudioViewController::greatestZoom);
    for (int i = 0; i < 12; ++i)
        view.zoomStep(0.5, pointer);
    EXPECT_DOUBLE_EQ(s.zoomScale(), StudioViewController::leastZoom);
    EXPECT_GE(view.getContentWidth(), view.viewWidth());
    view.endZoom();
}

TEST_F(StudioScreenTest, rulerTapMovesThePositionUnlessRecording)
{
    auto& s = open(Idiom::tablet);
    // The grid is off so that the position is the sample under the tap and not one moved to a grid
    // line.
    studio->setGridActive(false);
    s.handleRulerTap(100.0f);
    const int32_t tapped = studio->getPosition();
    EXPECT_EQ(tapped, int32_t(studio->getSampleByX(100.0f)));
    EXPECT_GT(tapped, 0);
    studio->record();
    s.handleRulerTap(400.0f);
    EXPECT_EQ(studio->getPosition(), tapped);
    studio->record();
}

TEST_F(StudioScreenTest, cursorHangsFromTheRulerAtThePositionAndItsDragMovesIt)
{
    auto& s = open(Idiom::tablet);
    studio->setGridActive(false);
    studio->setPosition(int32_t(studio->getSampleByX(200.0f)));
    s.updateCursorPosition();
    auto& cursor = s.ruler().indicator();
    // The cursor's x is not relative to the ruler, so the ruler's left edge is taken off.
    EXPECT_NEAR(cursor.getBounds().getCentreX() - s.ruler().getX(), 200, 1);
    EXPECT_EQ(cursor.getY(), s.ruler().getBottom() - 33);
    // The drag counts by distance: from 10 to 110 is 100 points, which takes the cursor from 200
    // to 300. The x given with the end is not applied, or the cursor would come back to 200. The
    // timer is off from the start of the drag to its end.
    s.handleIndicatorDrag(StudioViewController::DragPhase::began, 10.0f);
    EXPECT_FALSE(s.isTimerEnabled());
    s.handleIndicatorDrag(StudioViewController::DragPhase::changed, 110.0f);
    s.handleIndicatorDrag(StudioViewController::DragPhase::ended, 10.0f);
    EXPECT_NEAR(studio->getXBySample(float(studio->getPosition())), 300.0, 1.5);
    EXPECT_TRUE(s.isTimerEnabled());
}

// ---- pages, the strip panel and tips ------------------------------------------------------------

TEST_F(StudioScreenTest, phoneSectionsShowOnePageAtATimeAndSwapTheBarButtons)
{
    auto& s = open(Idiom::phone);
    EXPECT_TRUE(s.button("studioButton").isSelected()); // no pages handed over yet: the arrangement
    juce::Component mixer, recorder, master;
    s.setMixerViewController(&mixer);
    s.setMasterFxViewController(&master);
    s.setRecorderViewController(&recorder);
    // Lists every lit section in this order, so a comparison also shows that no other stayed lit.
    const auto selected = [&] {
        std::vector<std::string> names;
        for (const char* section : {"mixerButton", "sendsButton", "masterButton", "studioButton"})
            if (s.button(section).isSelected()) names.emplace_back(section);
        return names;
    };
    // The tape recorder first, with no section selected.
    EXPECT_TRUE(s.shownPage() != nullptr && s.shownPage()->isParentOf(&recorder));
    EXPECT_THAT(selected(), testing::IsEmpty());
    EXPECT_EQ(s.tipsSet(), "Recorder");
    EXPECT_FALSE(s.isTimerEnabled());
    click(s.button("studioButton"));
    EXPECT_EQ(s.shownPage(), nullptr);
    EXPECT_TRUE(s.isTimerEnabled());
    EXPECT_THAT(selected(), testing::ElementsAre("studioButton"));
    // A second press on the lit studio button goes back to the recorder.
    click(s.button("studioButton"));
    // isParentOf() looks at any depth, so the shown page may be a wrapper around the component
    // handed over.
    EXPECT_TRUE(s.shownPage()->isParentOf(&recorder));
    EXPECT_THAT(selected(), testing::IsEmpty());
    click(s.button("sendsButton"));
    click(s.button("mixerButton"));
    EXPECT_THAT(selected(), testing::ElementsAre("mixerButton"));
    EXPECT_TRUE(s.shownPage()->isParentOf(&mixer));
    EXPECT_FALSE(s.isTimerEnabled());
    EXPECT_TRUE(s.button("undoButton").isVisible());
    EXPECT_FALSE(s.button("loopButton").isVisible());
    click(s.button("masterButton"));
    EXPECT_TRUE(s.shownPage()->isParentOf(&master));
    EXPECT_FALSE(s.button("undoButton").isVisible());
    EXPECT_TRUE(s.button("loopButton").isVisible());
}

TEST_F(StudioScreenTest, tabletMasterEffectsRequestFromAStripShowsTheMixerPage)
{
    auto& s = open(Idiom::tablet);
    // On the tablet the mixer button is lit while the arrangement shows, so the request puts it
    // out.
    EXPECT_TRUE(s.button("mixerButton").isSelected());
    post(StudioScreenNotifications::displayMasterFxFromStrip);
    EXPECT_FALSE(s.button("mixerButton").isSelected());
    EXPECT_NE(s.shownPage(), nullptr);
    EXPECT_FALSE(s.isTimerEnabled());
    EXPECT_EQ(s.tipsSet(), "");
}

TEST_F(StudioScreenTest, stripSwipesMoveThePanelAndTheTipsFollowIt)
{
    auto& s = open(Idiom::tablet);
    EXPECT_EQ(s.tipsSet(), "StudioPad");
    // The step is taken on began, from the direction of the velocity: the swipe back below gets no
    // ended and still opens the panel.
    s.handleFlapDrag(StudioViewController::DragPhase::began, -400.0);
    s.handleFlapDrag(StudioViewController::DragPhase::ended, -400.0);
    // The state changes at once; the panel and the lanes slide after it, so their places are
    // polled. Closed, the panel's right edge is at 22 and the lanes start past a header column 140
    // wide, at 162; open, they start at 388.
    EXPECT_EQ(s.channelStripState(), 0);
    EXPECT_TRUE(runUntil([&] { return s.channelStrip().getRight() == 22; }, 2.0));
    EXPECT_EQ(s.tipsSet(), "StudioNoStripPad");
    // The headers and the lanes right of them follow the panel.
    EXPECT_TRUE(runUntil([&] { return s.headersColumn().getX() == 22; }, 2.0));
    EXPECT_EQ(s.tracksScrollView().getX(), 22 + 140);
    s.handleFlapDrag(StudioViewController::DragPhase::began, 400.0);
    EXPECT_TRUE(runUntil([&] { return s.headersColumn().getX() == 22 + 226; }, 2.0));
    EXPECT_EQ(s.tracksScrollView().getX(), 22 + 226 + 140);
    EXPECT_EQ(s.tipsSet(), "StudioPad");
}

TEST_F(StudioScreenTest, phoneLandscapeHalvesTheTransportInOneRowAndClosesTheTips)
{
    auto& s = open(Idiom::phone);
    const int portrait = s.transportBar().getHeight();
    EXPECT_EQ(s.tipsSet(), "Studio");
    // Wider than high counts as landscape: the rows of the bar become one, which puts undo level
    // with record.
    s.setSize(568, 320);
    EXPECT_EQ(s.transportBar().getHeight(), portrait / 2);
    EXPECT_EQ(s.tipsSet(), "");
    EXPECT_EQ(s.button("undoButton").getY(), s.button("recButton").getY());
    s.setSize(320, 568);
    EXPECT_EQ(s.transportBar().getHeight(), portrait);
}

// ---- the projects screen ------------------------------------------------------------------------

TEST_F(StudioScreenTest, projectsScreenOpensOverTheStudioAndGoesWhenAProjectIsLoaded)
{
    auto& s = open(Idiom::tablet);
    click(s.button("playButton"));
    const std::string folder = studio->getProjectWorkingDirectory(studio->indexOfProjectNamed(name()));
    // An old picture would hide a missing one: with it gone, the file found afterwards was written
    // by this opening.
    std::filesystem::remove(folder + "/Screenshot.png");
    click(s.button("projectsButton"));
    EXPECT_FALSE(studio->isPlaying());
    EXPECT_TRUE(std::filesystem::exists(folder + "/Screenshot.png"));
    EXPECT_TRUE(s.projectsScreenShown());
    EXPECT_TRUE(s.button("projectsButton").isSelected());
    EXPECT_TRUE(frame.isParentOf(&s.projectsViewController()));
    post(names::Studio::projectLoaded);
    // The button goes out with the notification, while the screen itself may take up to 2 s to
    // leave.
    EXPECT_FALSE(s.button("projectsButton").isSelected());
    EXPECT_TRUE(runUntil([&] { return !s.projectsScreenShown(); }, 2.0));
}

// Every image the screens ask for is drawn by the builder.
TEST_F(StudioScreenTest, everyImageTheScreensNameIsDrawn)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        // Cleared for each idiom so the names are this pass's own; the projects screen is opened
        // too, and the loop run, so that its images are asked for.
        ImageStore::shared().clearRecord();
        auto& s = open(idiom);
        s.projectsButtonPressed();
        runFor(0.05);
        EXPECT_FALSE(ImageStore::shared().askedNames().empty());
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), testing::IsEmpty()) << int(idiom);
    }
}

// On the tablet a column of track headers stands between the strip panel and the lanes, one a lane and level
// with it, following the lanes' vertical scroll; the phone has none. The manager hears whether the
// arrangement shows: on the tablet while the mixer toggle is on the arrangement, on the phone always.
TEST_F(StudioScreenTest, tabletHeadersStandBesideTheirLanesAndTheManagerKnowsWhenTheArrangementShows)
{
    auto& s = open(Idiom::tablet);
    const auto& column = s.headersColumn();
    // The column stays put and holds one child with the headers. Scrolling moves that child, which
    // is why a header's and a lane's y can be compared, each within its own parent.
    ASSERT_EQ(column.getNumChildComponents(), 1);
    const auto& headers = *column.getChildComponent(0);
    const auto& lanes = s.tracksContainer().tracks();
    ASSERT_EQ(headers.getNumChildComponents(), int(lanes.size()));
    EXPECT_EQ(column.getWidth(), 140);
    EXPECT_EQ(column.getRight(), s.tracksScrollView().getX());
    EXPECT_EQ(column.getY(), s.tracksScrollView().getY());
    for (int i = 0; i < headers.getNumChildComponents(); ++i)
    {
        EXPECT_EQ(headers.getChildComponent(i)->getY(), lanes[size_t(i)]->getY()) << i;
        EXPECT_EQ(headers.getChildComponent(i)->getHeight(), lanes[size_t(i)]->getHeight()) << i;
    }
    s.tracksScrollView().setContentOffset({0.0, 35.0});
    runFor(0.02);
    EXPECT_EQ(headers.getY(), -juce::roundToInt(s.tracksScrollView().contentOffset().y));

    const bool arrangement = s.button("mixerButton").isSelected();
    EXPECT_EQ(studio->isStudioSectionVisible(), arrangement);
    s.studioButtonPressed();
    EXPECT_EQ(studio->isStudioSectionVisible(), !arrangement);
    // The manager outlives the screen, so the screen has to withdraw the flag as it goes.
    screen.reset();
    EXPECT_FALSE(studio->isStudioSectionVisible()) << "a screen gone shows nothing";

    auto& phone = open(Idiom::phone);
    EXPECT_EQ(phone.headersColumn().getWidth(), 0);
    EXPECT_TRUE(studio->isStudioSectionVisible());
}

// On the tablet the lanes and their headers are 70 points high, and a take selected by a tap opens its lane's
// menu on the second tap wherever on the take both taps land, as a user taps it through the screen: in its
// middle, and near its start, where the selected take's corner handles (which take only drags) stand.
TEST_F(StudioScreenTest, tabletSecondTapOnASelectedTakeOpensItsLanesMenu)
{
    auto& s = open(Idiom::tablet);
    // A finished bounce of 4 s is a short way to get a take: it lands on the first audio track,
    // which is lanes[1] under the drum lane.
    post(StudioScreenNotifications::bounceExportEnded,
         Platform::NotificationInfo().set(names::Export::filePath,
                                          writeTone(path("take.wav"), studio->getProjectSampleRate(), 4.0)));
    ASSERT_TRUE(studio->isStudioSectionVisible()) << "the arrangement shows";
    const auto& lanes = s.tracksContainer().tracks();
    const auto& headers = *s.headersColumn().getChildComponent(0);
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        EXPECT_EQ(lanes[i]->getHeight(), 70) << i;
        EXPECT_EQ(headers.getChildComponent(int(i))->getHeight(), 70) << i;
    }
    auto& lane = dynamic_cast<StudioAudioTrack&>(*lanes[1]);
    ASSERT_EQ(lane.clips().size(), 1u);
    auto& take = *lane.clips()[0];
    SyntheticPointer finger(frame);
    const float middle = float(take.getWidth()) / 2.0f;
    // The points are in the take's own coordinates: its middle, four heights 15 points from its
    // start, and one 15 points from its end.
    for (const auto& [x, y] : {std::pair{middle, 45.0f}, {15.0f, 4.0f}, {15.0f, 31.0f}, {15.0f, 45.0f}, {15.0f, 66.0f},
                              {float(take.getWidth()) - 15.0f, 60.0f}})
    {
        // Turned into the frame's coordinates, so the tap finds its target through the whole
        // screen and the handles can come in between.
        const auto at = frame.getLocalPoint(&take, juce::Point<float>(x, y));
        finger.tap(at);
        runFor(0.05);
        ASSERT_TRUE(take.isClipSelected()) << x << ", " << y;
        EXPECT_FALSE(lane.editMenu().isShowing()) << "the first tap only selects, at " << x << ", " << y;
        finger.tap(at);
        EXPECT_TRUE(runUntil([&] { return lane.editMenu().isShowing(); }, 2.0)) << "no menu at " << x << ", " << y;
        EXPECT_EQ(lane.editMenu().titles().back(), "Split") << x << ", " << y;
        // Back to an unselected take, or the next point's first tap would already count as the
        // second and open the menu.
        lane.deselectAllClips();
        runFor(0.05);
    }
}
