/*
 * Checks the tablet's track page: mute, solo, effect, arm and input channel buttons, plus the
 * level meters with their clip leds. Buttons are tested in both directions, a click changing the
 * track's property and a property written from outside changing the button. Meters are fed by
 * passing generated blocks to a track node directly, after which the loop runs so that the page's
 * timer can pick up the level. Time for the clip hold is therefore counted in blocks, not by the
 * clock.
 */
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/mixer/TrackPreViewController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace IDs = QN::DAW::IDs;

struct TrackPreTest : MixerTest
{
    std::unique_ptr<TrackPreViewController> page;

    // The page's appearance is signalled by hand after it has been placed in the frame.
    TrackPreViewController& openPage()
    {
        page = std::make_unique<TrackPreViewController>();
        auto& shown = show(*page, {0, 0, 1024, 216});
        shown.viewWillAppear();
        return shown;
    }
    void TearDown() override
    {
        // A JUCE component takes itself out of its parent when destroyed, so the frame needs no
        // clearing first.
        page.reset();
        MixerTest::TearDown();
    }
    // Blocks of a 440 Hz tone of the amplitude given (0 is silence; a square wave at full scale) through
    // the track node's meter, as the audio thread meters each block.
    static void meterTone(int track, float amplitude, int blocks)
    {
        auto& node = *StudioTrackNodes::node(track);
        juce::AudioBuffer<float> block(2, 256);
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                // The sample index runs on across blocks, which keeps the tone free of jumps at
                // block borders. The rate must match the one the node's meter is prepared with.
                const float phase = std::sin(float(b * 256 + i) * 2.0f * 3.14159265f * 440.0f / 48000.0f);
                // At full scale the sign of the sine is used, so all samples sit at 1 or -1; a
                // plain sine would only touch full scale near its peaks.
                const float x = amplitude >= 1.0f ? std::copysign(1.0f, phase) : amplitude * phase;
                block.setSample(0, i, x);
                block.setSample(1, i, x);
            }
            node.meterBlock(block);
        }
    }
};

TEST_F(TrackPreTest, muteAndSoloWriteTheTrackAndFollowIt)
{
    auto& p = openPage();
    // Pointers to members let one loop cover both buttons, since each pair holds the property and
    // the accessor for its button.
    for (const auto& [property, button] :
         {std::pair{&IDs::muteButton, &TrackPreViewController::muteButton},
          std::pair{&IDs::soloButton, &TrackPreViewController::soloButton}})
        for (int t = 0; t < StudioTrackNodes::count(); ++t)
        {
            SCOPED_TRACE(property->toString() + " " + juce::String(t));
            juce::Button& shown = (p.*button)(t);
            click(shown);
            EXPECT_EQ(float(track(t).getProperty(*property)), 1.0f);
            EXPECT_TRUE(shown.getToggleState());
            click(shown);
            EXPECT_EQ(float(track(t).getProperty(*property)), 0.0f);
            // The button was just clicked off, so only this outside write can turn it on again.
            track(t).setProperty(*property, 1.0, false);
            settle();
            EXPECT_TRUE(shown.getToggleState());
            // Switched off again so that no mute or solo is carried over into the next track's
            // round.
            track(t).setProperty(*property, 0.0, false);
        }
    EXPECT_FALSE(studio->canUndo());
}

TEST_F(TrackPreTest, soloMutesTheOtherTracksThroughTheStudio)
{
    auto& p = openPage();
    click(p.soloButton(2));
    // Silencing by solo is kept in a property of its own, apart from the track's mute button, and
    // the soloed track itself is left out.
    EXPECT_TRUE(bool(track(0).getProperty(IDs::mutedBySolo)));
    EXPECT_FALSE(bool(track(2).getProperty(IDs::mutedBySolo)));
}

TEST_F(TrackPreTest, fxAndArmAskTheStudioAndShowTheTrackState)
{
    auto& p = openPage();
    const int t = 1;
    const struct
    {
        int fx;
        bool selected, frozen;
    } looks[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    // The effect property has three states: 0 is off, 1 lights the button and 2 shows it frozen
    // without lighting it.
    for (const auto& look : looks)
    {
        track(t).setProperty(IDs::fxButton, look.fx, false);
        settle();
        EXPECT_EQ(p.fxButton(t).isSelected(), look.selected) << look.fx;
        EXPECT_EQ(p.fxButton(t).freezed(), look.frozen) << look.fx;
    }
    const int before = int(track(t).getProperty(IDs::fxButton));
    click(p.fxButton(t));
    // Which state the studio chooses is left open; the click has to change it, and the button has
    // to agree with the result.
    EXPECT_NE(int(track(t).getProperty(IDs::fxButton)), before);
    settle();
    EXPECT_EQ(p.fxButton(t).isSelected(), int(track(t).getProperty(IDs::fxButton)) == 1);
    // If the track were armed already, the check after the click would prove nothing.
    ASSERT_NE(int(track(3).getProperty(IDs::recButton)), 1);
    click(p.armButton(3));
    EXPECT_EQ(int(track(3).getProperty(IDs::recButton)), 1);
    settle();
    EXPECT_TRUE(p.armButton(3).getToggleState());
}

TEST_F(TrackPreTest, theChannelButtonPicksTheTracksInput)
{
    // A fixed count of eight inputs makes the picker independent of the machine's audio hardware;
    // the last line of the test takes it away again.
    ChannelSelectionViewController::setInputChannelCountSource([] { return 8; });
    auto& p = openPage();
    EXPECT_EQ(p.channelSelectionButton(0).getButtonText(), "Channel 1");
    click(p.channelSelectionButton(4));
    ASSERT_NE(p.channelPicker(), nullptr);
    EXPECT_EQ(p.indexOfChangingChannelTrack(), 4);
    // The picker's rows and the property both count channels from 0, while the button's text
    // counts from 1, so property 2 reads as Channel 3.
    EXPECT_EQ(p.channelPicker()->selectedRow(), int(track(4).getProperty(IDs::preferredInputChannel)));
    p.channelPicker()->didSelectRow(0);
    settle();
    // The studio keeps the channel the audio route applied.
    EXPECT_EQ(p.channelSelectionButton(4).getButtonText(),
              "Channel " + juce::String(int(track(4).getProperty(IDs::preferredInputChannel)) + 1));
    track(4).setProperty(IDs::preferredInputChannel, 2, false);
    settle();
    EXPECT_EQ(p.channelSelectionButton(4).getButtonText(), "Channel 3");
    ChannelSelectionViewController::setInputChannelCountSource({});
}

TEST_F(TrackPreTest, aThreeSecondPressOnArmAsksBeforeErasingTheTrack)
{
    auto& p = openPage();
    juce::Button& arm = p.armButton(0);
    // Button keeps its mouse handlers protected; through the public listener base they can be
    // called directly.
    auto& pointer = static_cast<juce::MouseListener&>(arm);
    const auto centre = arm.getLocalBounds().getCentre().toFloat();
    auto press = [&](double seconds) {
        pointer.mouseDown(pointerAt(arm, centre, 0.0, centre));
        // The pointer stays down while the message loop runs, since the hold is noticed during
        // that time and not on release.
        runFor(seconds);
        pointer.mouseUp(pointerAt(arm, centre, seconds * 1000.0, centre));
    };
    const int armed = int(track(0).getProperty(IDs::recButton));
    press(1.0);
    EXPECT_TRUE(alerts.empty());
    // A little over three seconds, so the hold surely completes before the release.
    press(3.3);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert.title, "Erase Track");
    EXPECT_EQ(alerts[0].alert.message, "Do you want to erase this Track?");
    ASSERT_EQ(alerts[0].alert.buttons.size(), 2u);
    EXPECT_EQ(alerts[0].alert.buttons[0].title, "No");
    EXPECT_EQ(alerts[0].alert.buttons[1].title, "Yes");
    // The hold's release arms nothing.
    EXPECT_EQ(int(track(0).getProperty(IDs::recButton)), armed == 1 ? 1 : armed);
}

TEST_F(TrackPreTest, theMeterFollowsAToneAndTheLedHoldsAClipForTwoSeconds)
{
    auto& p = openPage();
    const int t = 2;
    // The node's meter as the engine prepares it when the audio device starts.
    auto& node = *StudioTrackNodes::node(t);
    // Rate and block size equal those in meterTone, so 256 samples of the tone count as 256
    // samples of real time in the meter.
    node.setRateAndBufferSizeDetails(48000.0, 256);
    node.prepareMeter(256, 48000.0);
    node.setClipHoldFromSampleRate();
    meterTone(t, 0.5f, 20);
    runFor(0.1);
    EXPECT_NEAR(p.meter(t).value(), StudioTrackNodes::node(t)->getLevel(), 1e-6f);
    EXPECT_GT(p.meter(t).value(), 0.0f);
    // The neighbouring meter stays at rest, which shows that the level belongs to this track
    // alone.
    EXPECT_EQ(p.meter(t - 1).value(), 0.0f);
    EXPECT_FALSE(p.led(t).isVisible());
    meterTone(t, 1.0f, 4);
    runFor(0.1);
    EXPECT_TRUE(p.led(t).isVisible());
    // Whole blocks only: 91200 / 256 gives 356 blocks, about 1.899 s, still short of the two
    // second hold.
    meterTone(t, 0.0f, 48000 * 19 / 10 / 256); // 1.9 s of silence
    runFor(0.1);
    EXPECT_TRUE(p.led(t).isVisible());
    // Another 37 blocks bring the silence to about 2.096 s, just past the hold.
    meterTone(t, 0.0f, 48000 / 5 / 256);
    runFor(0.1);
    EXPECT_FALSE(p.led(t).isVisible());
    EXPECT_LT(p.meter(t).value(), 0.01f);
}
