/*
 * Drives the channel strips, track headers, recorder strip and strip container with simulated
 * touches against the project the fixture opens. Most tests go both ways: a touch must end up in
 * the track node's property or in the studio manager, and a property written straight to the node
 * must come back in the control. Nodes are looked up by index at each call, so the same lookup
 * reaches the new project's node after a switch. Where a control follows the project, the test
 * lets the message loop run before it reads the control. The image store's idiom and the input
 * channel source are shared beyond a single strip, so tests set them before the views that depend
 * on them are used.
 */
#include "tests/ui/studio/screens/strips/StripsFixture.h"

#include "daw/nodes/DawNode.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/platform/PostedNames.h"
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"
#include "ui/studio/screens/lanes/TrackLanesContainer.h"
#include "ui/studio/screens/main/ChannelStripPanel.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/recorder/RecorderViewController.h"
#include "ui/studio/screens/strips/AudioHeaderViewController.h"
#include "ui/studio/screens/strips/ChannelStripContainer.h"
#include "ui/studio/screens/strips/DrumsChannelStrip.h"
#include "ui/studio/screens/strips/VNAudioChannelStripViewController.h"

#include <gmock/gmock.h>

#include <functional>

namespace IDs = QN::DAW::IDs;

namespace
{
// The phone strip's send switch writes this property: false shows send 2, and a track that lacks
// it shows send 1.
const juce::Identifier showAux1{"showAux1"};

// A strip of each kind over the project's tracks, laid out at the tablet's size.
struct Strips
{
    // The audio strip and the header both stand for audio track 2, so a change made through one
    // can be checked on the other.
    VNAudioChannelStripViewController audio{2, Idiom::tablet};
    DrumsChannelStrip drums{Idiom::tablet};
    AudioHeaderViewController header{StripsTest::audioTrack(2), 2};
    // Touches are aimed at the middle of a control's bounds, so the strips get their size before a
    // test can reach for a control.
    Strips()
    {
        audio.setBounds(0, 0, 226, 700);
        drums.setBounds(0, 0, 226, 700);
        header.setBounds(0, 0, 140, 70);
    }
};

// A valued control of a strip, the item it writes, and what a user does to it.
struct ControlCase
{
    const char* name;
    // A function rather than a reference, so the table can name a control without holding on to a
    // particular set of strips.
    std::function<UXButton&(Strips&)> control;
    std::function<QN::DAW::ProjectItem()> item;
    // Kept by reference, so a case may only name an identifier that outlives the table, as those
    // in IDs do.
    const juce::Identifier& property;
    bool knob; // turned by a drag, else switched by a tap
};
} // namespace

// Every mixer control of every strip kind writes its node's property as the user moves it, shows the node's
// text for the new value, and follows the property when it changes under the strip.
TEST_F(StripsTest, everyMixerControlReachesItsNodeAndFollowsTheProject)
{
    // One set of strips serves all the cases, and some share a property: "audio mute" and "header
    // mute" both switch the mute of track 2. This works because each switch case ends by writing
    // 0, so the next tap on the same property starts from off and must give 1.
    Strips s;
    const auto track = [] { return audioTrack(2); };
    const ControlCase cases[] = {
        {"audio volume", [](Strips& x) -> UXButton& { return x.audio.controls.volumeSlider; }, track,
         IDs::volumeFader, true},
        {"audio pan", [](Strips& x) -> UXButton& { return x.audio.panKnob; }, track, IDs::panSlider, true},
        {"audio send 1", [](Strips& x) -> UXButton& { return x.audio.controls.send1Knob; }, track,
         IDs::auxFader1, true},
        {"audio send 2", [](Strips& x) -> UXButton& { return x.audio.controls.send2Knob; }, track,
         IDs::auxFader2, true},
        {"audio low", [](Strips& x) -> UXButton& { return x.audio.controls.eqLowKnob; }, track,
         IDs::eqLowKnob, true},
        {"audio mid", [](Strips& x) -> UXButton& { return x.audio.controls.eqMidKnob; }, track,
         IDs::eqMidKnob, true},
        {"audio high", [](Strips& x) -> UXButton& { return x.audio.controls.eqHiKnob; }, track, IDs::eqHiKnob,
         true},
        {"audio mute", [](Strips& x) -> UXButton& { return x.audio.controls.muteButton; }, track,
         IDs::muteButton, false},
        {"audio solo", [](Strips& x) -> UXButton& { return x.audio.controls.soloButton; }, track,
         IDs::soloButton, false},
        {"drum volume", [](Strips& x) -> UXButton& { return x.drums.controls.volumeSlider; }, drumTrack,
         IDs::volumeFader, true},
        {"drum send 1", [](Strips& x) -> UXButton& { return x.drums.controls.send1Knob; }, drumTrack,
         IDs::auxFader1, true},
        {"drum high", [](Strips& x) -> UXButton& { return x.drums.controls.eqHiKnob; }, drumTrack,
         IDs::eqHiKnob, true},
        {"drum mute", [](Strips& x) -> UXButton& { return x.drums.controls.muteButton; }, drumTrack,
         IDs::muteButton, false},
        {"drum solo", [](Strips& x) -> UXButton& { return x.drums.controls.soloButton; }, drumTrack,
         IDs::soloButton, false},
        {"header mute", [](Strips& x) -> UXButton& { return x.header.muteButton; }, track, IDs::muteButton,
         false},
        {"header solo", [](Strips& x) -> UXButton& { return x.header.soloButton; }, track, IDs::soloButton,
         false},
    };
    for (const auto& c : cases)
    {
        auto& control = c.control(s);
        auto item = c.item();
        // The drag has to raise the value, so a knob's property must start below its maximum for
        // the comparison to hold.
        const double before = double(item.getProperty(c.property));
        if (c.knob)
            dragUp(control, 30.0f);
        else
            tap(control);
        // Read from the node, not from the control, so a control that moves without writing its
        // property fails here.
        const double written = double(item.getProperty(c.property));
        if (c.knob)
        {
            EXPECT_GT(written, before) << c.name;
            EXPECT_FLOAT_EQ(float(written), control.value()) << c.name;
        }
        else
            EXPECT_EQ(written, 1.0) << c.name;
        // A switch has just been tapped to 1, so 0 is certain to be a change; a knob goes to 0.25,
        // a value the test picks itself.
        const float later = c.knob ? 0.25f : 0.0f;
        item.setProperty(c.property, later, false);
        // The control is read only after the message loop has had time to bring the project's
        // change to it.
        runFor(0.05);
        EXPECT_FLOAT_EQ(control.value(), later) << c.name << " does not follow the project";
    }
    // Solo from a strip mutes the other tracks by solo.
    tap(s.audio.controls.soloButton);
    EXPECT_TRUE(bool(audioTrack(0).getProperty(IDs::mutedBySolo)));
    EXPECT_FALSE(bool(audioTrack(2).getProperty(IDs::mutedBySolo)));
}

// The fader is moved off to 0.3 first, so reaching 0.7273 can only come from the double tap. That
// position reads "0.0 dB", both on the fader and when the strip is asked by property.
TEST_F(StripsTest, controlsShowTheNodesTextsAndDoubleTapsSetTheirRestingValues)
{
    VNAudioChannelStripViewController strip(1, Idiom::tablet);
    strip.setBounds(0, 0, 226, 700);
    audioTrack(1).setProperty(IDs::volumeFader, 0.3, false);
    runFor(0.05);
    auto& fader = strip.controls.volumeSlider;
    // The mouse callbacks are called through the base class, where they are public whatever access
    // the control gives its overrides.
    juce::Component& touched = fader;
    const auto centre = fader.getLocalBounds().getCentre().toFloat();
    // Two presses in the same place make the double tap: down at 0 and up at 50 ms, then down at
    // 150 and up at 200 ms, the second pair with a click count of 2.
    for (const double ms : {0.0, 150.0})
    {
        touched.mouseDown(pointerAt(fader, centre, ms, centre, {}, ms > 0.0 ? 2 : 1));
        touched.mouseUp(pointerAt(fader, centre, ms + 50.0, centre, {}, ms > 0.0 ? 2 : 1));
    }
    // The property is read as a double and then narrowed, since the comparison is made in float
    // precision.
    EXPECT_FLOAT_EQ(float(double(audioTrack(1).getProperty(IDs::volumeFader))), 0.7273f);
    EXPECT_EQ(fader.displayValueText(), "0.0 dB");
    EXPECT_EQ(strip.displayValueForParameter(IDs::volumeFader), "0.0 dB");
    audioTrack(1).setProperty(IDs::panSlider, 0.25, false);
    // Nothing runs between the write and this question, so the strip has to give the text for 0.25
    // at once, without waiting for the message loop.
    EXPECT_EQ(strip.displayValueForParameter(IDs::panSlider), "2.0 L");
}

// Arm, FX, the real-time track and the input channel are asked of the studio manager from the audio strip,
// the header and the recorder strip alike, and every one of them shows the result.
TEST_F(StripsTest, trackButtonsGoThroughTheStudioManagerAndShowItsAnswer)
{
    Strips s;
    RecorderChannelStrip recorder(2);
    recorder.setBounds(0, 0, 80, 300);
    // Starts on another track, so that choosing track 2 further down is a real change.
    studio->setRealTimeAudioTrack(0);
    // The click below is expected to arm the track, which only holds if it starts disarmed.
    ASSERT_EQ(int(audioTrack(2).getProperty(IDs::recButton)), 0);
    click(s.audio.recArmButton);
    // The node has its new value as soon as the click returns; the three buttons are checked only
    // after the wait.
    EXPECT_EQ(int(audioTrack(2).getProperty(IDs::recButton)), 1);
    runFor(0.05);
    EXPECT_TRUE(s.audio.recArmButton.isSelected());
    EXPECT_TRUE(s.header.recButton.isSelected());
    EXPECT_TRUE(recorder.recArmButton.isSelected()) << "arming elsewhere selects the recorder strip's button";
    // The FX button cycles the track's rig state; the header shows it too.
    const int fx = int(audioTrack(2).getProperty(IDs::fxButton));
    click(s.header.fxButton);
    runFor(0.05);
    // The test asks only that the state changes, not which one comes next. The two checks after it
    // map whatever it finds: 1 must show as selected and not frozen, 2 as frozen and not selected,
    // anything else as neither.
    EXPECT_NE(int(audioTrack(2).getProperty(IDs::fxButton)), fx);
    EXPECT_EQ(s.audio.fxButton.isSelected(), int(audioTrack(2).getProperty(IDs::fxButton)) == 1);
    EXPECT_EQ(s.audio.fxButton.freezed(), int(audioTrack(2).getProperty(IDs::fxButton)) == 2);
    click(recorder.trackSelectionButton);
    // The choice made on the recorder strip is checked in the manager first, then on each of the
    // three views of track 2.
    EXPECT_EQ(studio->realTimeAudioTrack(), 2);
    EXPECT_TRUE(recorder.trackSelectionButton.isSelected());
    EXPECT_TRUE(s.audio.trackSelectionButton.isSelected());
    EXPECT_TRUE(s.header.isNumberHighlighted());
}

// The same tap is made twice, once playing and once stopped. The first must leave track 0 as the
// real-time track, which shows that the transport decides and not the place touched.
TEST_F(StripsTest, headerTapMakesItsTrackRealTimeOnlyWhileStopped)
{
    AudioHeaderViewController header(audioTrack(3), 3);
    header.setBounds(0, 0, 140, 70);
    studio->setRealTimeAudioTrack(0);
    studio->play();
    tap(header);
    EXPECT_EQ(studio->realTimeAudioTrack(), 0);
    studio->stop();
    tap(header);
    EXPECT_EQ(studio->realTimeAudioTrack(), 3);
    // Indices count from zero and labels from one, so track 3 is labelled "4".
    EXPECT_EQ(header.trackNumberLabel.getText(), "4");
}

TEST_F(StripsTest, theInputChannelPickerOpensOnTheStoredChannelAndWritesTheChosenOne)
{
    // The source is static and serves every picker, so the test puts an empty one back at its end
    // to keep two channels from reaching other tests.
    ChannelSelectionViewController::setInputChannelCountSource([] { return 2; });
    frame.setBounds(0, 0, 1024, 768);
    VNAudioChannelStripViewController strip(1, Idiom::tablet);
    strip.setBounds(0, 0, 226, 700);
    frame.addAndMakeVisible(strip);
    // With two channels the indices are 0 and 1, so 1 - stored is always the one not in use: a
    // stored 0 gives 1, and the button goes from "Channel 1" to "Channel 2".
    const int stored = int(audioTrack(1).getProperty(IDs::preferredInputChannel)), other = 1 - stored;
    EXPECT_EQ(strip.inputChannelButton.getButtonText(), "Channel " + juce::String(stored + 1));
    click(strip.inputChannelButton);
    auto* picker = strip.channelPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedRow(), stored);
    EXPECT_EQ(picker->numberOfRows(), 2);
    // Chooses by row index, which is also the channel index stored in the track.
    picker->didSelectRow(other);
    EXPECT_EQ(int(audioTrack(1).getProperty(IDs::preferredInputChannel)), other);
    runFor(0.05);
    EXPECT_EQ(strip.inputChannelButton.getButtonText(), "Channel " + juce::String(other + 1));
    ChannelSelectionViewController::setInputChannelCountSource({});
}

TEST_F(StripsTest, phoneSendSwitchChoosesTheSendShown)
{
    VNAudioChannelStripViewController strip(0, Idiom::phone);
    strip.setBounds(0, 0, 80, 500);
    // The first check is about a track that has never had the switch touched, so the property must
    // be absent and not merely false.
    ASSERT_FALSE(audioTrack(0).hasProperty(showAux1));
    strip.updateGui();
    EXPECT_TRUE(strip.controls.send1Knob.isVisible()) << "a project without the switch shows send 1";
    // A single click has to lead to send 2, so the missing property must count as send 1 being
    // shown.
    click(strip.controls.send2Switch);
    EXPECT_FALSE(bool(audioTrack(0).getProperty(showAux1)));
    EXPECT_TRUE(strip.controls.send2Knob.isVisible());
    EXPECT_FALSE(strip.controls.send1Knob.isVisible());
    EXPECT_TRUE(strip.controls.send2Switch.isSelected());
    // On the phone the sends have a view of their own, which a container places beside the strip.
    ASSERT_NE(strip.getSendsView(), nullptr);
}

// A strip for a track the project lacks binds nothing and ignores its controls; after a project switch a
// strip binds the new project's node.
TEST_F(StripsTest, stripsWithoutANodeIgnoreTheirControlsAndBindAgainAfterAProjectSwitch)
{
    // The project's audio tracks have the indices 0 to 7, so 8 is the first one without a node.
    RecorderChannelStrip beyond(8);
    EXPECT_FALSE(beyond.isBound());
    // Both callbacks are called directly, as the picker and the timer would, and must return
    // without a node to write to or read from; the meter stays at 0.
    beyond.didSelectChannel(1);
    beyond.timerCallback();
    EXPECT_FLOAT_EQ(beyond.meter.value(), 0.0f);

    VNAudioChannelStripViewController strip(0, Idiom::tablet);
    ASSERT_TRUE(strip.isBound());
    // As the projects screen switches projects.
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::projectLoading);
    ASSERT_TRUE(studio->newProject("Second"));
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::projectLoaded);
    ASSERT_TRUE(strip.isBound());
    // The lookup is made anew here, so this writes to the second project's track and not to the
    // node the strip was first bound to.
    audioTrack(0).setProperty(IDs::volumeFader, 0.125, false);
    runFor(0.05);
    EXPECT_FLOAT_EQ(strip.controls.volumeSlider.value(), 0.125f)
        << "the strip follows the new project's track";
}

TEST_F(StripsTest, metersShowTheNodesLevel)
{
    VNAudioChannelStripViewController strip(0, Idiom::tablet);
    // The node has to meter the block before the strip's timer callback reads the level. The
    // callback is called by hand, so no timer needs to be running.
    playThrough(0, 0.5f);
    strip.timerCallback();
    EXPECT_FLOAT_EQ(strip.controls.meter.value(), StudioTrackNodes::node(0)->getLevel());
    EXPECT_GT(strip.controls.meter.litLeds(), 0);
}

// The container shows the strip of the selected studio track: on the tablet filling it, on the phone the
// strip and its sends side by side at the right edge; its meter timer runs once, only while shown.
TEST_F(StripsTest, containerPlacesTheStripOfTheTrackAndRefreshesWhileShown)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        // Set before the container is built, so that the strips it creates find images for the
        // idiom under test.
        ImageStore::shared().setIdiom(idiom);
        ChannelStripContainer container(idiom);
        container.setBounds(0, 0, idiom == Idiom::tablet ? 226 : 160, 600);
        container.createStripForTrack(0);
        ASSERT_NE(dynamic_cast<DrumsChannelStrip*>(container.currentStrip()), nullptr);
        // Studio tracks count the drum track first: 0 is the drums and n is audio track n - 1, so
        // studio track 3 must give a strip with index 2.
        container.createStripForTrack(3);
        auto* strip = dynamic_cast<VNAudioChannelStripViewController*>(container.currentStrip());
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getTrackIndex(), 2);
        if (idiom == Idiom::tablet)
        {
            EXPECT_EQ(strip->getBounds(), container.getLocalBounds());
            EXPECT_EQ(strip->getSendsView(), nullptr);
        }
        else
        {
            // The phone container is 160 points wide: the sends take x from 0 to 80 and the strip
            // takes 80 to 160.
            EXPECT_EQ(strip->getBounds(), juce::Rectangle<int>(80, 0, 80, 600));
            ASSERT_NE(strip->getSendsView(), nullptr);
            EXPECT_EQ(strip->getSendsView()->getBounds(), juce::Rectangle<int>(0, 0, 80, 600));
            // The sends view belongs to the strip but is a child of the container, because it lies
            // outside the strip's own bounds.
            EXPECT_EQ(strip->getSendsView()->getParentComponent(), &container);
        }
        // Creating strips must not start the timer; it runs after the view appears and is
        // activated, and stops when the view disappears.
        EXPECT_FALSE(container.isTimerActive());
        container.viewWillAppear();
        container.activateTimer(true);
        EXPECT_TRUE(container.isTimerActive());
        container.viewDidDisappear();
        EXPECT_FALSE(container.isTimerActive());
        container.activateTimer(false);
        // One drum track and eight audio tracks fill the studio indices 0 to 8, so 9 has no track
        // and the previous strip must be gone too.
        container.createStripForTrack(9);
        EXPECT_EQ(container.currentStrip(), nullptr);
    }
}

// The studio's strip panel holds the strip of the selected lane.
TEST_F(StripsTest, studioScreenShowsTheSelectedLanesStrip)
{
    auto& screen = open(Idiom::tablet);
    // Lane 2 is audio track 1, as lane 0 holds the drums.
    screen.tracksContainer().selectTrack(2);
    screen.updateChannelStrip();
    auto* strip =
        dynamic_cast<VNAudioChannelStripViewController*>(screen.channelStrip().container().currentStrip());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getTrackIndex(), 1);
    EXPECT_TRUE(strip->isShowing() || strip->isVisible());
}

// The tablet strip's rig chain: each picture shows the thumbnail of the model the track's saved rig holds
// in its section, a tap on a box makes the track the real-time one and asks for that screen, and the
// acoustic edition closes the gap of its missing cabinet box.
TEST_F(StripsTest, rigChainShowsTheTracksModelsAndOpensTheirScreens)
{
    // The pictures are taken from the track's saved rig, so it is saved before the strip appears.
    studio->savePresetForTrack(1);
    VNAudioChannelStripViewController strip(1, Idiom::tablet);
    strip.setBounds(0, 0, 226, 700);
    strip.viewWillAppear();
    for (const auto* picture : {&strip.stompPreviews[0], &strip.ampPreview, &strip.cabPreview})
        EXPECT_TRUE(picture->getImage().isValid()) << picture->getName();
    const struct
    {
        PreviewBox& box;
        Platform::NotificationName asked;
    } taps[] = {
        {strip.mainPreviewContainer, Platform::Notifications::Screens::displayAmpFromStrip},
        {strip.cabPreviewContainer, Platform::Notifications::Screens::displayCabFromStrip},
        {strip.postFxPreviewContainer, Platform::Notifications::Screens::displayPostFxFromStrip},
        {strip.masterFxPreviewContainer, StudioScreenNotifications::displayMasterFxFromStrip},
    };
    for (const auto& t : taps)
    {
        // Reset before each tap, so that every box has to make track 1 the real-time track by
        // itself.
        studio->setRealTimeAudioTrack(0);
        // Listens for this box's name only and must exist before the tap; a fresh one per box
        // keeps the count at exactly one.
        PostedNames posted({t.asked});
        tap(t.box);
        EXPECT_EQ(posted.names.size(), 1u) << t.asked.text();
        EXPECT_EQ(studio->realTimeAudioTrack(), 1) << t.asked.text();
    }
    // The last argument chooses the acoustic edition. It gets the same bounds as the first strip,
    // so the positions of their boxes can be compared directly.
    VNAudioChannelStripViewController acoustic(1, Idiom::tablet, false, true);
    acoustic.setBounds(strip.getBounds());
    EXPECT_FALSE(acoustic.cabPreviewContainer.isVisible());
    // The gap to close is the box and its line less 6 points: heights of 100 and 10, say, would
    // move the boxes below up by 104. Both boxes move by the same amount, so the distance between
    // them stays.
    const int d = strip.cabPreviewContainer.getHeight() + strip.cabLine.getHeight() - 6;
    EXPECT_EQ(acoustic.postFxPreviewContainer.getY(), strip.postFxPreviewContainer.getY() - d);
    EXPECT_EQ(acoustic.masterFxPreviewContainer.getY(), strip.masterFxPreviewContainer.getY() - d);
}

TEST_F(StripsTest, everyImageTheStripsHeadersAndTapeRecorderNameIsDrawn)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        ImageStore::shared().setIdiom(idiom);
        // Names asked for by earlier tests or by the other idiom would blur the result, so the
        // record starts empty for each idiom.
        ImageStore::shared().clearRecord();
        studio->savePresetForTrack(0);
        ChannelStripContainer container(idiom);
        // Studio track 1 is audio track 0, the one just saved, so its rig pictures are asked for
        // as well; the drum strip follows.
        container.createStripForTrack(1);
        container.viewWillAppear();
        container.createStripForTrack(0);
        AudioHeaderViewController header(audioTrack(0), 0);
        VN4RecorderViewController recorder(idiom);
        // An empty record would also have no unresolved names, so this makes sure that images were
        // asked for at all.
        EXPECT_FALSE(ImageStore::shared().askedNames().empty());
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), testing::IsEmpty()) << int(idiom);
    }
}
