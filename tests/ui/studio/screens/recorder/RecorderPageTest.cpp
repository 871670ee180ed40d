/*
 * Checks the tape recorder page and its parts: the time readout, the cassette, the circular crop
 * and the channel strips. The first tests use the parts alone. The later ones join page and
 * studio: moving a position control sets the transport, and the page's timer carries position,
 * playing and recording states back to the controls.
 */
#include "tests/ui/studio/screens/strips/StripsFixture.h"

#include "platform/base/NotificationCenter.h"
#include "tests/platform/PostedNames.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/recorder/CircleCropView.h"
#include "ui/studio/screens/recorder/RecorderViewController.h"
#include "ui/studio/screens/recorder/TapeCassetteView.h"

namespace IDs = QN::DAW::IDs;

TEST(RecorderViewController, theReadoutShowsMinutesAndSecondsAndHoursWhenNeeded)
{
    // Fractions are cut off, so 59.99 stays at 59. Hours appear from 3600 s on and do not wrap, so
    // 360000 s reads 100 hours.
    const struct
    {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"},    {59.99f, "00:59"},     {61.0f, "01:01"},
        {3599.0f, "59:59"}, {3600.0f, "01:00:00"}, {360000.0f, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecorderViewController::timeText(c.seconds), c.text) << c.seconds;
}

TEST(TapeCassetteView, reelsTurnAtTheirRateAndTheSecondLeadsTheFirst)
{
    TapeCassetteView tape;
    tape.setPosition(1.0f, true);
    EXPECT_NEAR(tape.rotor1Degrees(), -169.2f, 1e-3f);
    // The second reel stands 100 degrees ahead of the first: -169.2 + 100 = -69.2.
    EXPECT_NEAR(tape.rotor2Degrees(), -69.2f, 1e-3f);
    tape.playTick();
    EXPECT_NEAR(tape.position(), 1.04f, 1e-6f);
    tape.animateStart();
    // Starts are not counted: after two of them a single stop ends the animation.
    tape.animateStart();
    EXPECT_TRUE(tape.isAnimating());
    tape.animateStop();
    EXPECT_FALSE(tape.isAnimating());
}

TEST(CircleCropView, showsOnlyItsCircleAndIgnoresTinyChanges)
{
    CircleCropView view;
    view.setBounds(0, 0, 80, 80);
    EXPECT_FLOAT_EQ(view.currentDiameter(), 1.0f);
    view.applyDiameter(0.5f);
    // The diameter is a share of the view: 0.5 of 80 is 40, centred, so the mask begins at 20.
    EXPECT_EQ(view.maskBounds(), juce::Rectangle<float>(20.0f, 20.0f, 40.0f, 40.0f));
    view.applyDiameter(0.505f);
    // A step of 0.005 is too small to be taken over, so the earlier value stays.
    EXPECT_FLOAT_EQ(view.currentDiameter(), 0.5f);
    EXPECT_TRUE(view.hitTest(40, 40));
    // This point is inside the mask's square but about 25.5 from the centre, outside the radius of
    // 20.
    EXPECT_FALSE(view.hitTest(22, 22));
}

// The page on the phone's studio: shown, it refreshes from the transport; the position controls move the
// transport (the fine one through the coarse one) and take no touches while recording; the project's name
// opens the projects screen.
TEST_F(StripsTest, recorderPageFollowsAndMovesTheTransport)
{
    auto& screen = open(Idiom::phone);
    VN4RecorderViewController page(Idiom::phone);
    screen.setRecorderViewController(&page);
    ASSERT_TRUE(page.isAppeared()) << "the phone's studio opens on the tape recorder";
    EXPECT_TRUE(page.isTimerEnabled());
    ASSERT_EQ(page.channelStrips().size(), 8u);
    // Four strips fill the visible width, so the remaining ones are reached by scrolling.
    const int w = page.channelsScrollView.getWidth() / 4;
    EXPECT_EQ(page.channelStrips()[5]->getBounds(),
              juce::Rectangle<int>(5 * w, 0, w, page.channelsScrollView.getHeight()));
    EXPECT_EQ(page.documentNameLabel.getText(), juce::String(name()));

    const float duration = studio->state().projectDuration;
    const float rate = studio->getProjectSampleRate();
    page.timeCursorFine.setValue(0.25f);
    // The fine control first passes its value to the coarse one, and the transport is then set
    // from the coarse value.
    page.timeCursorMoved(page.timeCursorFine);
    EXPECT_FLOAT_EQ(page.timeCursor.value(), page.timeCursorFine.value());
    EXPECT_EQ(studio->getPosition(), int32_t(rate * duration * page.timeCursor.value()));
    EXPECT_EQ(page.timeLabel.getText().toStdString(),
              RecorderViewController::timeText(float(studio->getPosition()) / rate));
    EXPECT_NEAR(page.tape.position(), page.timeCursor.value() * duration, 1e-3f);

    studio->setPosition(int32_t(rate * 61.0f));
    // The position was set behind the page's back; its timer needs this time to notice.
    runFor(0.12);
    EXPECT_EQ(page.timeLabel.getText(), "01:01");
    EXPECT_NEAR(page.timeMarker.value(), 61.0f / duration, 1e-3f);

    studio->play();
    runFor(0.1);
    EXPECT_TRUE(page.tape.isAnimating());
    studio->stop();
    runFor(0.02);
    EXPECT_FALSE(page.tape.isAnimating());
    studio->record();
    runFor(0.02);
    // Both flags start as true, so a false can only have come from the component.
    bool self = true, children = true;
    page.timeCursor.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self) << "the position stays while recording";
    studio->stop();

    PostedNames posted({StudioScreenNotifications::projectNamePressed});
    tap(page.documentNameLabel);
    EXPECT_EQ(posted.names.size(), 1u);
    // The page is a local object and the screen holds just a pointer to it, so it is withdrawn
    // before the page goes out of scope.
    screen.setRecorderViewController(nullptr);
}

// The recorder strips: arming the track from its strip, and its meter moving with the node's level.
TEST_F(StripsTest, recorderStripArmsItsTrackAndMetersIt)
{
    VN4RecorderViewController page(Idiom::phone);
    auto& strip = *page.channelStrips()[3];
    // Makes another track the real-time one, so that arming track 3 does not start from the track
    // already in use.
    studio->setRealTimeAudioTrack(0);
    click(strip.recArmButton);
    EXPECT_EQ(int(audioTrack(3).getProperty(IDs::recButton)), 1);
    runFor(0.05);
    EXPECT_TRUE(strip.recArmButton.isSelected());
    // Strips count from 0 and their labels from 1.
    EXPECT_EQ(strip.trackSelectionLabel.getText(), "4");
    playThrough(3, 0.8f);
    // The page is not shown on a screen here, so its refresh is called by hand instead of waiting
    // for the timer.
    page.timerCallback();
    EXPECT_GT(strip.meter.litLeds(), 0);
}
