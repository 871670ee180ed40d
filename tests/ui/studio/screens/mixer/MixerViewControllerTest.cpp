/*
 * Drives the mixer screen through the fixture's studio, with clicks, drags and direct calls, and
 * checks that screen and transport stay in step. Tests open the screen with openMixer, act on it
 * or on the studio, and let the message loop run where a refresh is due by timer. Position travels
 * both ways: slider moves set the studio's sample position, and a position set in the studio comes
 * back to sliders, tape and digits. The tape animation is also tested alone, by calling its ticks
 * directly.
 */
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/mixer/MixerViewController.h"
#include "ui/studio/screens/strips/ChannelStrip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

struct MixerScreenTest : MixerTest
{
    std::unique_ptr<MixerViewController> mixer;

    // The idiom goes into the shared image store before the screen is built, so images asked for
    // during construction are already those of the right device. Only the tablet gets the track
    // page and the master page; the phone is built with null for both.
    MixerViewController& openMixer(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        const bool tablet = idiom == Idiom::tablet;
        mixer = std::make_unique<MixerViewController>(
            idiom, tablet ? std::make_unique<TrackPreViewController>() : nullptr,
            tablet ? std::make_unique<MasterFxViewController>(Idiom::tablet) : nullptr);
        return show(*mixer, tablet ? juce::Rectangle<int>{0, 0, 1024, 700} : juce::Rectangle<int>{0, 0, 320, 440});
    }
    void TearDown() override
    {
        // The frame lets go of the screen before the screen is destroyed, and both happen before
        // the base fixture tears down what the screen was using.
        pageFrame.removeAllChildren();
        mixer.reset();
        MixerTest::TearDown();
    }
    // A user's drag of the position slider's cap to the share `to` of its travel.
    static void dragPosition(UXLevelCursor& slider, float to)
    {
        // The cap's centre can travel only the slider's width less the cap's own width. With a
        // width of 500 and a cap of 50, going from 0.2 to 0.5 drags the cap by 0.3 * 450 = 135
        // pixels.
        const auto cap = slider.capBounds().getCentre();
        const float travel = float(slider.getWidth()) - slider.capBounds().getWidth();
        dragAcross(slider, slider, cap, {cap.x + (to - slider.value()) * travel, cap.y}, 200.0);
    }
};

TEST_F(MixerScreenTest, sectionButtonsTurnThePagesAndTheTitleAndButtonsFollow)
{
    auto& m = openMixer(Idiom::tablet);
    // The order mixes neighbouring turns with a jump from 3 back to 0, and ends on page 1, so the
    // notification below has a real page change to make.
    for (const int page : {2, 3, 0, 1})
    {
        click(m.sectionButton(page));
        runUntil([&] { return m.currentPage() == page; }, 2.0);
        EXPECT_EQ(m.currentPage(), page);
        EXPECT_EQ(int(m.sectionTitleKnob().value()), page);
        for (int p = 0; p < MixerViewController::pageCount; ++p)
            EXPECT_EQ(m.sectionButton(p).getToggleState(), p == page);
    }
    Platform::NotificationCenter::shared().post(StudioScreenNotifications::displayMasterFxFromStrip);
    // No message loop runs between the post and this check, so the page number has to change
    // within the post itself.
    EXPECT_EQ(m.currentPage(), 3);
    EXPECT_EQ(int(m.sectionTitleKnob().value()), 3);
}

TEST_F(MixerScreenTest, eachPageHasItsTipsAndNoOtherNumberHasAny)
{
    const std::pair<int, const char*> keys[] = {{0, "RecorderPad"},   {1, "RecorderSendsPad"}, {2, "RecorderEQPad"},
                                                {3, "RecorderMasterPad"}, {4, ""},            {-1, ""}};
    for (const auto& [page, key] : keys)
        EXPECT_EQ(MixerViewController::tipsKeyForPage(page), key) << page;
}

TEST_F(MixerScreenTest, thePositionSliderMovesTheTransportAndFollowsIt)
{
    auto& m = openMixer(Idiom::tablet);
    const float duration = studio->state().projectDuration, rate = studio->getProjectSampleRate();
    dragPosition(m.positionSlider(), 0.5f);
    // The drag may miss 0.5 slightly, so the transport is compared with the value the slider
    // really took. Studio positions are in samples, hence the factor of the rate and the tolerance
    // of one sample.
    EXPECT_NEAR(studio->getPosition(), duration * m.positionSlider().value() * rate, 1.0);
    EXPECT_NEAR(m.positionSlider().value(), 0.5f, 0.02f);
    EXPECT_NEAR(m.tapeAnimation().position(), duration * m.positionSlider().value(), 1e-3);
    studio->setPosition(int32_t(0.25f * duration * rate));
    // Nothing tells the screen about the new position here; the wait gives its refresh timer time
    // to read it.
    runFor(0.1);
    EXPECT_NEAR(m.positionSlider().value(), 0.25f, 1e-4f);
    EXPECT_NEAR(m.cursorSlider().value(), 0.25f, 1e-4f);
    // Two digits each for hours, minutes and seconds, with fractions dropped and hours wrapping at
    // 100. A quarter of a 600 s project is 150 s, shown as 000230.
    EXPECT_EQ(m.timeDigits().shownText(), juce::String(int(0.25f * duration) / 3600 % 100).paddedLeft('0', 2) +
                                               juce::String(int(0.25f * duration) / 60 % 60).paddedLeft('0', 2) +
                                               juce::String(int(0.25f * duration) % 60).paddedLeft('0', 2));
}

TEST_F(MixerScreenTest, withTheGridOnTheTabletSnapsToABarStart)
{
    auto& m = openMixer(Idiom::tablet);
    studio->setGridActive(true);
    const float duration = studio->state().projectDuration;
    const float samplesPerBeat = studio->getProjectSampleRate() * 60.0f / studio->getBpm();
    // Less than one beat past a bar start snaps back, and one beat or more snaps on to the next
    // bar: 4.99 is 0.99 into its bar and returns to 4, while 5.0 goes to 8.
    const std::pair<float, float> cases[] = {{0.9f, 0.0f}, {1.0f, 4.0f}, {4.99f, 4.0f}, {5.0f, 8.0f}};
    for (const auto& [beat, bar] : cases)
    {
        // The extra 0.001 beat keeps float rounding from dropping 1.0 or 5.0 below its threshold,
        // and is too small to lift 4.99 over it.
        m.positionSlider().setValue((beat + 0.001f) * samplesPerBeat / studio->getProjectSampleRate() / duration);
        m.positionSliderMoved();
        EXPECT_NEAR(studio->getPositionInBeats(), bar, 1e-3) << beat;
    }
}

TEST_F(MixerScreenTest, theCounterCaptionSwitchesBetweenSecondsAndMusicalTime)
{
    auto& m = openMixer(Idiom::tablet);
    studio->setPositionInBeats(5.5f);
    click(m.timeDigitsLabel());
    EXPECT_EQ(m.timeDigitsLabel().getButtonText(), MixerViewController::musicalCaption);
    EXPECT_FALSE(m.timeDigits().digitsInSeconds());
    // Beat 5.5 lies 1.5 beats into the second bar: bar 002, beat 2, and half a beat is two
    // sixteenths, so the third one is shown.
    EXPECT_EQ(m.timeDigits().shownText(), "00223");
    click(m.timeDigitsLabel());
    EXPECT_EQ(m.timeDigitsLabel().getButtonText(), MixerViewController::secondsCaption);
    EXPECT_TRUE(m.timeDigits().digitsInSeconds());
}

TEST_F(MixerScreenTest, whileRecordingThePositionSliderTakesNoTouches)
{
    auto& m = openMixer(Idiom::tablet);
    // JUCE reports two flags, one for the component and one for its children; only the slider's
    // own decides whether it can be dragged.
    const auto takesTouches = [&] {
        bool self = false, children = false;
        m.positionSlider().getInterceptsMouseClicks(self, children);
        return self;
    };
    studio->record();
    ASSERT_TRUE(studio->isRecording());
    EXPECT_FALSE(takesTouches());
    studio->stop();
    EXPECT_TRUE(takesTouches());
}

TEST_F(MixerScreenTest, theRefreshTimerRunsOnlyWhileTheScreenIsShown)
{
    auto& m = openMixer(Idiom::tablet);
    EXPECT_TRUE(m.isTimerEnabled());
    EXPECT_TRUE(m.trackPreViewController()->isTimerEnabled());
    // Leaving the parent is all that hides the screen here, and it must stop the track page's
    // timer along with the mixer's own.
    pageFrame.removeChildComponent(&m);
    EXPECT_FALSE(m.isTimerEnabled());
    EXPECT_FALSE(m.trackPreViewController()->isTimerEnabled());
}

TEST_F(MixerScreenTest, tapeRunsAfterSixTicksAndItsMechanismReturnsInSix)
{
    PadTapeAnimation tape;
    // The values fit 24 frames a second, with the tape's film wrapping after 24 frames and the
    // wheels' after 48: 2.5 s is frame 60, which is 12 in both.
    const struct
    {
        float seconds;
        int tape, wheels;
    } frames[] = {{0.5f, 12, 12}, {1.0f, 0, 24}, {2.5f, 12, 12}};
    for (const auto& f : frames)
    {
        tape.setPosition(f.seconds);
        EXPECT_EQ(int(tape.padTape().value()), f.tape) << f.seconds;
        EXPECT_EQ(int(tape.padWheelLeft().value()), f.wheels) << f.seconds;
        EXPECT_EQ(int(tape.padWheelRight().value()), f.wheels) << f.seconds;
    }
    tape.setPosition(0.0f);
    tape.animateStart();
    EXPECT_TRUE(tape.isTimerEnabled());
    // The first five ticks only move the mechanism and leave the position alone; the sixth hides
    // it and advances the tape by 0.04 s.
    for (int tick = 1; tick <= 5; ++tick)
    {
        tape.playTick();
        EXPECT_EQ(tape.position(), 0.0f) << tick;
        EXPECT_TRUE(tape.padRecMechanism().isVisible());
    }
    tape.playTick();
    EXPECT_NEAR(tape.position(), 0.04f, 1e-6f);
    EXPECT_FALSE(tape.padRecMechanism().isVisible());
    tape.animateStop();
    // Stopping is not immediate: the timer has to stay on for six more ticks to bring the
    // mechanism back to frame 0, and the tape must not advance meanwhile.
    for (int tick = 1; tick <= 6; ++tick)
    {
        EXPECT_TRUE(tape.isTimerEnabled());
        tape.playTick();
    }
    EXPECT_EQ(tape.recMechanismFrame(), 0);
    EXPECT_FALSE(tape.isTimerEnabled());
    EXPECT_NEAR(tape.position(), 0.04f, 1e-6f);
}

TEST_F(MixerScreenTest, phoneShowsTheStripsOrTheirSendsAndBothRowsScrollTogether)
{
    auto& m = openMixer(Idiom::phone);
    ASSERT_EQ(m.channelStrips().size(), size_t(StudioTrackNodes::count()));
    // The two rows sit one height apart, with the unused one just outside the view: sends above
    // while strips show, strips below while sends show.
    const int h = m.phoneStripsView().getHeight();
    EXPECT_EQ(m.phoneStripsView().getY(), 0);
    EXPECT_EQ(m.phoneSendsView().getY(), -h);
    m.setDisplaySends(true);
    EXPECT_EQ(m.phoneStripsView().getY(), h);
    EXPECT_EQ(m.phoneSendsView().getY(), 0);
    m.phoneStripsView().setViewPosition(160, 0);
    EXPECT_EQ(m.phoneSendsView().getViewPositionX(), 160);
    // A different offset, set on the other row, proves that the link works in both directions.
    m.phoneSendsView().setViewPosition(80, 0);
    EXPECT_EQ(m.phoneStripsView().getViewPositionX(), 80);
}

TEST_F(MixerScreenTest, everyImageTheMixerAndItsPagesNameIsDrawn)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        ImageStore::shared().clearRecord();
        openMixer(idiom);
        // Built separately because the phone's mixer is given no master page, so its images would
        // otherwise go unasked there.
        MasterFxViewController master(idiom);
        PadTapeAnimation tape;
        // Without this check an empty record would let the next line pass with nothing tested.
        EXPECT_FALSE(ImageStore::shared().askedNames().empty());
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), testing::IsEmpty()) << (idiom == Idiom::tablet ? "tablet" : "phone");
    }
}
