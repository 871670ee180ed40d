/*
 * Touches the bottom bar's controls and reads the outcome in the bar's own views, in the recording
 * delegate and in the real managers behind it. Each test gets its bar from makeBar, acts by taps
 * or hand-delivered mouse events, and uses runUntil where the outcome needs timers or animation to
 * run. The fixture holds one bar at a time, so another makeBar destroys the previous one and every
 * reference into it.
 */
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "platform/base/ScopedObservers.h"
#include "platform/services/AlertPresenter.h"
#include "tests/ui/main/bottom/BottomBarFixture.h"

#include <cmath>
#include <numbers>

namespace names = Platform::Notifications;

namespace
{
using Press = BarDelegate::Press;

// The alerts shown while it lives.
struct ShownAlerts
{
    // The presenter keeps a pointer to this object, so it must stay in place while installed. The
    // callback that would answer the alert is ignored, so no button is ever chosen.
    ShownAlerts()
    {
        Platform::setAlertPresenter([this](const Platform::Alert& alert, const std::function<void(size_t)>&)
                                    { shown.push_back(alert); });
    }
    // Without this the presenter would go on pushing into a destroyed vector in later tests.
    ~ShownAlerts() { Platform::setAlertPresenter({}); }
    std::vector<Platform::Alert> shown;
};

// Listed in the order of the buttons' tags: presets 0, song 1, looper 2.
std::vector<bool> selection(BottomSelectorViewController& bar)
{
    return {bar.presetsButton()->isSelected(), bar.songButton()->isSelected(),
            bar.looperButton()->isSelected()};
}
} // namespace

TEST_F(BottomBarTest, OnAPhoneAPressSelectsItsButtonAloneAndASecondPressClosesItsPage)
{
    auto& b = makeBar(Idiom::phone);
    tap(*b.presetsButton());
    EXPECT_EQ(selection(b), (std::vector<bool>{true, false, false}));
    tap(*b.looperButton());
    EXPECT_EQ(selection(b), (std::vector<bool>{false, false, true}));
    tap(*b.looperButton());
    EXPECT_EQ(selection(b), (std::vector<bool>{false, false, false}));
    // The delegate notes the state at the moment it is told, so {2, true} and then {2, false} show
    // that the bar changes the selection before it reports the press.
    EXPECT_EQ(delegate.phone, (std::vector<Press>{{0, true}, {2, true}, {2, false}}));
    EXPECT_TRUE(delegate.pad.empty());
}

TEST_F(BottomBarTest, OnATabletAPressGoesToTheOwnerAndChangesNoSelection)
{
    for (const bool acoustic : {false, true})
    {
        SCOPED_TRACE(acoustic ? "acoustic edition" : "other editions");
        // The delegate belongs to the fixture and outlives each bar, so the presses of the first
        // edition would otherwise count in the second.
        delegate.pad.clear();
        auto& b = makeBar(Idiom::tablet, acoustic);
        SectionButton* recorder = b.recorderButton();
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->tag(), BottomSelectorViewController::studioTag);
        EXPECT_EQ(recorder, acoustic ? b.studioAcousticButton() : b.studioButton());
        EXPECT_EQ(b.calibrationButton() != nullptr, acoustic);
        tap(*recorder);
        tap(*recorder);
        if (acoustic) tap(*b.calibrationButton());
        EXPECT_FALSE(recorder->isSelected());
        // Both taps on the recorder arrive unselected: on a tablet the press is reported with the
        // state untouched. Tag 4 is the recorder, 7 the calibration button.
        const std::vector<Press> expected = acoustic ? std::vector<Press>{{4, false}, {4, false}, {7, false}}
                                                     : std::vector<Press>{{4, false}, {4, false}};
        EXPECT_EQ(delegate.pad, expected);
        EXPECT_TRUE(delegate.phone.empty());
    }
}

TEST_F(BottomBarTest, ARefusedPressChangesNothing)
{
    auto& b = makeBar(Idiom::phone);
    // Song is open before presses are refused, so the test also shows that a refused second press
    // does not close its page.
    tap(*b.songButton());
    delegate.allow = false;
    tap(*b.presetsButton());
    tap(*b.songButton());
    tap(b.recButton());
    tap(b.playButton());
    tap(b.metronomeButton());
    EXPECT_EQ(selection(b), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(delegate.phone, (std::vector<Press>{{1, true}}));
    // The one allowed tap and the five refused ones: the delegate is asked for the transport and
    // metronome buttons as well as for the sections.
    EXPECT_EQ(delegate.asked, 6);
    EXPECT_FALSE(manager->isRecording());
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(core->dawMetronomeManager().getState(), 0u);
}

TEST_F(BottomBarTest, RecordStartsPlaybackFromStopAndIsRefusedWithAWarningWhileLooping)
{
    auto& b = makeBar(Idiom::tablet);
    const struct
    {
        const char* what;
        bool playing, recording;
        bool recordingAfter, playingAfter;
    } cases[] = {
        {"from stop: recording and playing", false, false, true, true},
        {"while playing: recording, playing on", true, false, true, true},
        {"while recording: the take ends, playback goes on", true, true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case leaves the transport running, so the next must begin from a stop.
        manager->stop();
        if (c.playing) manager->play();
        if (c.recording) manager->record();
        tap(b.recButton());
        EXPECT_EQ(manager->isRecording(), c.recordingAfter);
        EXPECT_EQ(manager->isPlaying(), c.playingAfter);
        EXPECT_EQ(b.recButton().isSelected(), c.recordingAfter) << "the button follows the transport";
        EXPECT_EQ(b.playButton().isSelected(), c.playingAfter);
    }

    manager->stop();
    manager->setLoopStart(0.0f);
    manager->setLoopEnd(8.0f);
    manager->setLoopEnabled(true);
    ASSERT_TRUE(manager->isLooping());
    // Created after the cases above, so the count below holds just the alert of this one tap.
    ShownAlerts alerts;
    tap(b.recButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "Warning");
    EXPECT_EQ(alerts.shown[0].message, "Recording is disabled while loop is active");
    ASSERT_EQ(alerts.shown[0].buttons.size(), 1u);
    EXPECT_EQ(alerts.shown[0].buttons[0].title, "Cancel");
    EXPECT_TRUE(alerts.shown[0].buttons[0].cancel);
    EXPECT_FALSE(manager->isRecording());
    EXPECT_FALSE(manager->isPlaying());
}

TEST_F(BottomBarTest, RewindIsIgnoredWhileRecordingAndFlashesForFourTenthsOfASecond)
{
    auto& b = makeBar(Idiom::phone);
    // Playback starts at 100000 and the position then moves to 150000, so an ignored rewind reads
    // 150000 and one that works goes back to the start of playback, 100000.
    manager->setPosition(100000);
    manager->play();
    manager->setPosition(150000);
    manager->record();
    ASSERT_TRUE(manager->isRecording());
    tap(b.rewindButton());
    EXPECT_EQ(manager->getPosition(), 150000);
    EXPECT_FALSE(b.rewindButton().isSelected());

    manager->record(); // the take ends
    ASSERT_FALSE(manager->isRecording());
    tap(b.rewindButton());
    EXPECT_EQ(manager->getPosition(), 100000);
    const double flashed = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE(b.rewindButton().isSelected());
    // The wait ends after two seconds, so a flash that never goes out fails here. The bounds below
    // then check its length, with room above 400 ms for delays in the message loop.
    ASSERT_TRUE(runUntil([&] { return !b.rewindButton().isSelected(); }, 2.0));
    const double lit = juce::Time::getMillisecondCounterHiRes() - flashed;
    EXPECT_GE(lit, 400.0);
    EXPECT_LT(lit, 1000.0);
}

TEST_F(BottomBarTest, TheMetronomeCyclesByTapsAndALongPressLeavesOnlyTheBeatLight)
{
    auto& b = makeBar(Idiom::phone);
    b.enableTimer(false); // the test ticks at the recorder positions it sets
    auto& metronome = core->dawMetronomeManager();
    // The button gets each event before the long press watcher, the order in which JUCE serves a
    // component and its listeners. The hold itself is real waiting; the 1100 ms is just the time
    // stamp of the release.
    auto longPress = [&]
    {
        juce::Component& button = b.metronomeButton();
        const auto at = button.getLocalBounds().getCentre().toFloat();
        button.mouseDown(pointerAt(button, at, 0.0, at));
        b.metronomeLongPress().mouseDown(pointerAt(button, at, 0.0, at));
        // A failed ASSERT in here leaves the lambda, not the test, and needs the lambda to return
        // void.
        ASSERT_TRUE(runUntil([&] { return !b.metronomeLongPress().isPending(); }, 3.0));
        button.mouseUp(pointerAt(button, at, 1100.0, at));
        b.metronomeLongPress().mouseUp(pointerAt(button, at, 1100.0, at));
    };
    // Compared as one value because the three must agree: state 0 shows neither, 1 selects the
    // button, 2 shows the light alone.
    struct Seen
    {
        unsigned state;
        bool selected, light;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        return Seen{metronome.getState(), b.metronomeButton().isSelected(), b.metronomeImage().isVisible()};
    };

    tap(b.metronomeButton());
    EXPECT_EQ(seen(), (Seen{1, true, false}));
    tap(b.metronomeButton());
    EXPECT_EQ(seen(), (Seen{0, false, false}));
    longPress();
    EXPECT_EQ(seen(), (Seen{2, false, true})) << "the release of a long press is no tap";

    // The light starts on a beat of the recorder and runs at one beat a cycle (120 bpm: half a second).
    manager->setPosition(5000);
    b.tick();
    EXPECT_FALSE(b.metronomeImage().isAnimating()) << "between beats";
    // Half a second is 22050 positions, so they count 44100 a second, not the 48000 of the audio
    // layer. 5000 falls inside the first beat, while 2 * 22050 is exactly where a beat starts.
    manager->setPosition(2 * 22050);
    b.tick();
    EXPECT_TRUE(b.metronomeImage().isAnimating());
    EXPECT_DOUBLE_EQ(b.metronomeImage().animationDuration(), 0.5);
    EXPECT_TRUE(b.metronomeImage().showsLit());

    // From the light alone a tap leads to state 1, not to off.
    tap(b.metronomeButton());
    EXPECT_EQ(seen(), (Seen{1, true, false}));
    b.tick();
    EXPECT_FALSE(b.metronomeImage().isAnimating());
}

TEST_F(BottomBarTest, TheInputControlsAreDimmedAndDeafWhileTheInputLevelIsNotTheUsers)
{
    auto& b = makeBar(Idiom::phone);
    // USB audio comes first, so the second route also shows that the dimming is lifted again.
    for (const auto& [route, dimmed] : {std::pair{"USBAudio", true}, std::pair{"Headset", false}})
    {
        SCOPED_TRACE(route);
        layer->setRoute(route, "Speaker");
        // Posted after the route is set, so that a bar reading the route on this notice finds the
        // new one.
        Platform::NotificationCenter::shared().post(names::Engine::routeChanged);
        EXPECT_EQ(b.isInputRouteUSBAudio(), dimmed);
        const float alpha = dimmed ? 0.5f : 1.0f;
        // JUCE stores a component's alpha in eight bits, so 0.5 comes back as a neighbouring step
        // of 1/255 and needs the tolerance.
        EXPECT_NEAR(b.inputSlider().getAlpha(), alpha, 0.01f);
        EXPECT_NEAR(b.inMeterLabel().getAlpha(), alpha, 0.01f);
        for (juce::Component* control : {static_cast<juce::Component*>(&b.inputSlider()),
                                         static_cast<juce::Component*>(&b.inputMeter())})
        {
            bool takesTouches = false, inside = false;
            control->getInterceptsMouseClicks(takesTouches, inside);
            EXPECT_EQ(takesTouches, !dimmed);
        }
        EXPECT_EQ(b.outputSlider().getAlpha(), 1.0f) << "the output is the user's on every route";
    }
}

TEST_F(BottomBarTest, ADoubleTapOnALevelSliderSetsHalfAndSendsIt)
{
    auto& b = makeBar(Idiom::tablet);
    core->setInputLevel(0.9f);
    core->setOutputLevel(0.2f);
    // 0.9f is not the double 0.9, so the expected value has to be the float widened.
    EXPECT_DOUBLE_EQ(b.inputSlider().getValue(), double(0.9f)) << "the sliders follow the settings";
    for (BottomLevelSlider* slider : {&b.inputSlider(), &b.outputSlider()})
    {
        const juce::Point<float> at{5.0f, float(slider->getHeight()) * 0.5f};
        slider->mouseDown(pointerAt(*slider, at, 0.0, at));
        slider->mouseUp(pointerAt(*slider, at, 50.0, at));
        // The second press carries a click count of 2. It lies near the slider's left end, so a
        // thumb that jumped to the touch would not end at one half.
        slider->mouseDown(pointerAt(*slider, at, 150.0, at, {}, 2));
        slider->mouseDoubleClick(pointerAt(*slider, at, 150.0, at, {}, 2));
        slider->mouseUp(pointerAt(*slider, at, 200.0, at, {}, 2));
        EXPECT_DOUBLE_EQ(slider->getValue(), 0.5);
    }
    EXPECT_FLOAT_EQ(core->getInputLevel(), 0.5f);
    EXPECT_FLOAT_EQ(core->getOutputLevel(), 0.5f);
}

TEST_F(BottomBarTest, ATickShowsTheTunersNoteAndTheMeters)
{
    auto& b = makeBar(Idiom::tablet);
    ASSERT_TRUE(b.isTimerEnabled());
    core->tunerManager().setActive(true);
    std::vector<float> block(256);
    for (int n = 0; n < 400; ++n)
    {
        // The phase runs on from block to block through n * 256 + i, so the tone has no jumps at
        // the block edges. 400 blocks make 102400 samples, a little over two seconds at 48000.
        for (int i = 0; i < 256; ++i)
            block[size_t(i)] =
                0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 110.0f * float(n * 256 + i) / 48000.0f);
        core->getProcessWrapper()->processTuner(block.data(), 256);
    }
    // The running timer's ticks show it.
    ASSERT_TRUE(runUntil([&] { return b.tunerView().noteName() == "A"; }, 2.0));
    EXPECT_EQ(b.tunerView().litSegment(), TunerView::segmentCount / 2) << "110 Hz is an A in tune";
    // With the timer off, the views change through the explicit ticks below, so each result
    // belongs to a known tick.
    b.enableTimer(false);
    core->tunerManager().setActive(false);
    b.tick();
    EXPECT_EQ(b.tunerView().noteName(), "") << "an inactive tuner shows its idle display";

    EXPECT_EQ(b.outputMeterL().litLeds(), 0);
    // The block still holds the last 256 samples of the tone, which now go through the whole rig
    // with one input and two outputs.
    float* inputs[1] = {block.data()};
    std::vector<float> left(256), right(256);
    float* outputs[2] = {left.data(), right.data()};
    for (int n = 0; n < 20; ++n)
        core->dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
    b.tick();
    EXPECT_EQ(b.outputMeterL().value(), core->meterOutputLeftValue());
    EXPECT_GT(b.outputMeterL().litLeds(), 0) << "the rig's output lights the meter";
    EXPECT_GT(b.outputMeterR().litLeds(), 0);
}

TEST_F(BottomBarTest, TheCoverOverTheTransportFollowsTheLooperAndTellsWhenTouched)
{
    auto& b = makeBar(Idiom::phone);
    EXPECT_FALSE(b.disabledButton().isVisible());
    // Declared before the observers, so it outlives the callback that counts into it.
    int touched = 0;
    Platform::ScopedObservers observers;
    observers.observe(names::Screens::studioDisabledPressed,
                      [&](const Platform::Notification&) { ++touched; });
    QN::ZRB::TK::LooperManager& looper = *core->looperManager();
    looper.recordStart();
    ASSERT_TRUE(looper.isActive());
    // The message loop does not run in between, so the cover has to appear within recordStart
    // itself.
    EXPECT_TRUE(b.disabledButton().isVisible());
    // Aimed at the page and not at the record button: the point is the button's centre, and
    // whatever lies on top there receives the tap.
    SyntheticPointer(b.view(4)).tap(
        b.view(4).getLocalPoint(&b.recButton(), b.recButton().getLocalBounds().getCentre()).toFloat());
    EXPECT_EQ(touched, 1);
    EXPECT_FALSE(manager->isRecording()) << "the cover takes the touch";
    looper.clear();
    ASSERT_FALSE(looper.isActive());
    EXPECT_FALSE(b.disabledButton().isVisible());
}

TEST_F(BottomBarTest, TheTunerButtonSwitchesTheTunerAndTheNewsCircleTellsTheOwner)
{
    auto& b = makeBar(Idiom::tablet);
    tap(b.tunerButton());
    EXPECT_TRUE(core->tunerManager().isActive());
    EXPECT_TRUE(b.tunerButton().isSelected());
    EXPECT_EQ(b.tunerView().ticksLeft(), TunerView::activationTicks) << "switching on shows A until a note is heard";
    tap(b.tunerButton());
    EXPECT_FALSE(core->tunerManager().isActive());
    // A hidden component takes no touches, so the test shows the circle itself.
    b.newsCircle().setVisible(true);
    tap(b.newsCircle());
    EXPECT_EQ(delegate.news, 1);
}

TEST_F(BottomBarTest, ThePageArrowsTurnThePhonesPagesAndWrapTheTablets)
{
    auto& phone = makeBar(Idiom::phone);
    BottomSelectorScrollView& scroll = *phone.scrollView();
    EXPECT_EQ(phone.infiniteScrollView(), nullptr);
    EXPECT_EQ(scroll.numPages(), 4);
    EXPECT_EQ(phone.prevArrow(1), nullptr);
    EXPECT_EQ(phone.nextArrow(4), nullptr);
    // Arrows go by view number from 1 and pages by index from 0, so the next arrow of view 1 leads
    // to page 1, one page width of 320 along.
    tap(*phone.nextArrow(1));
    ASSERT_TRUE(runUntil([&] { return phone.pageControl()->currentPage() == 1; }, 2.0));
    EXPECT_EQ(scroll.getViewPositionX(), 320);
    tap(*phone.nextArrow(2));
    tap(*phone.prevArrow(3));
    ASSERT_TRUE(runUntil([&] { return scroll.getViewPositionX() == 320 && scroll.currentPage() == 1; }, 2.0));

    // The phone's bar is destroyed here; phone and scroll must not be used after this line.
    auto& tablet = makeBar(Idiom::tablet);
    InfiniteScrollView& pager = *tablet.infiniteScrollView();
    EXPECT_EQ(tablet.scrollView(), nullptr);
    EXPECT_EQ(pager.numPages(), 3);
    tap(*tablet.prevArrow(2)); // the first page shown is view 2; before it, wrapping, view 3
    EXPECT_EQ(pager.currentPage(), 2);
    // The page index changes with the tap, but the view reaches its place when the slide has run.
    ASSERT_TRUE(runUntil([&] { return tablet.view(3).getX() == 0; }, 2.0));
    tap(*tablet.nextArrow(3));
    EXPECT_EQ(pager.currentPage(), 0);
}

TEST_F(BottomBarTest, OnASmallPhoneThePagesStandHigherInAShorterContent)
{
    for (const bool small : {false, true})
    {
        auto& b = makeBar(Idiom::phone, false, small);
        const int inset = small ? BottomSelectorViewController::smallPhoneInset : 0;
        EXPECT_EQ(b.scrollView()->getViewedComponent()->getHeight(),
                  BottomSelectorViewController::barHeight - inset);
        for (int n = 1; n <= 4; ++n)
        {
            // The content is shorter by the inset, which moves its middle up by half of it.
            EXPECT_EQ(b.view(n).getBounds().getCentreY(),
                      BottomSelectorViewController::barHeight / 2 - inset / 2);
            // Pages are 320 wide, so the centres are 160, 480, 800 and 1120.
            EXPECT_EQ(b.view(n).getBounds().getCentreX(), 160 + 320 * (n - 1));
        }
    }
}

TEST_F(BottomBarTest, EveryImageTheBarNamesIsDrawnByTheBuild)
{
    ImageStore& store = ImageStore::shared();
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
        for (const bool acoustic : {false, true})
        {
            // Cleared before each bar is built, so the record holds what this one asked for.
            store.clearRecord();
            makeBar(idiom, acoustic);
            // With nothing asked for, the loop below would pass without checking an image.
            EXPECT_FALSE(store.askedNames().empty());
            for (const std::string& name : store.unresolvedNames())
                ADD_FAILURE() << "no image " << name;
        }
    // The store is shared by the whole process, so later tests start from an empty record.
    store.clearRecord();
}

// The bar the main screen releases is reached by nothing more: not its refresh, the rewind flash under way,
// the tablet pager's slide nor any notification it followed.
TEST_F(BottomBarTest, ABarThatIsGoneIsReachedByNothing)
{
    auto& b = makeBar(Idiom::tablet);
    tap(b.rewindButton());
    ASSERT_TRUE(b.rewindButton().isSelected());
    // The slide and the rewind flash are both under way when the bar is destroyed.
    b.infiniteScrollView()->scrollToNextPage();
    bar.reset();
    for (const auto name : {names::Studio::transportStateDidChange, names::Core::metronomeChanged,
                            names::Core::levelSettingChanged, names::Core::analogGainSettingChanged,
                            names::Tuner::activation, names::Engine::routeChanged, names::Looper::active,
                            names::Studio::rewindTriggered})
        Platform::NotificationCenter::shared().post(name);
    // The condition never holds, so false is the expected answer. The wait is what matters: 0.6 s
    // outlasts the 0.4 s flash, so a callback left behind would run while the bar is gone.
    EXPECT_FALSE(runUntil([] { return false; }, 0.6));
}
