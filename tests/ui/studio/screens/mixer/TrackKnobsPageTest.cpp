/*
 * Checks the knob pages for volumes, sends and equalisers against the track nodes behind them. A
 * value written to a track's properties must reach its knob after the loop settles, and a turned
 * knob must write the property back and show the node's own text for it. Pages take their tracks
 * from the project when they appear, when they are rebuilt or when a project is announced as
 * loaded, so the tests go through one of these before expecting a bound knob.
 */
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/mixer/TrackKnobsPage.h"

#include <gtest/gtest.h>

namespace IDs = QN::DAW::IDs;

namespace
{
using Kind = TrackKnobsPage::Kind;
// One row for each knob kind of a track: the page that holds it, the track property it edits, and
// the value and text that a double tap restores.
struct Control
{
    Kind page;
    const juce::Identifier& property;
    float doubleTapValue;
    const char* doubleTapText; // the node's text after the double tap
};
// The volume's reset value lies a hair under 0 dB, so its text rounds to zero but keeps the minus
// sign.
const Control controls[] = {
    {Kind::volumes, IDs::volumeFader, 0.727f, "-0.0 dB"},
    {Kind::volumes, IDs::panSlider, 0.5f, "C"},
    {Kind::sends, IDs::auxFader1, 0.0f, "-inf dB"},
    {Kind::sends, IDs::auxFader2, 0.0f, "-inf dB"},
    {Kind::eqs, IDs::eqHiKnob, 0.5f, "0.0 dB"},
    {Kind::eqs, IDs::eqMidKnob, 0.5f, "0.0 dB"},
    {Kind::eqs, IDs::eqLowKnob, 0.5f, "0.0 dB"},
};
} // namespace

TEST_F(MixerTest, everyKnobReachesItsTrackNodeAndFollowsTheProject)
{
    const int tracks = StudioTrackNodes::count();
    // The neighbour check in the loop needs a following track; with a single track it would be
    // skipped without notice.
    ASSERT_GE(tracks, 2);
    for (const auto& c : controls)
    {
        TrackKnobsPage page(c.page);
        show(page, {0, 0, 1024, 380});
        page.viewWillAppear();
        for (int t = 0; t < tracks; ++t)
        {
            SCOPED_TRACE(c.property.toString() + " of track " + juce::String(t));
            auto* knob = page.knobFor(t, c.property);
            ASSERT_NE(knob, nullptr);
            // Written straight to the track, as a change from outside the page, so the knob can
            // only learn of it by listening.
            track(t).setProperty(c.property, 0.25, false);
            settle();
            EXPECT_FLOAT_EQ(knob->value(), 0.25f);
            turn(*knob, 40.0f); // 20 of 100 frames up
            // 0.25 plus 20 frames of 0.01 is 0.45; the tolerance allows the drag to end one frame
            // off.
            EXPECT_NEAR(float(track(t).getProperty(c.property)), 0.45f, 0.011f);
            EXPECT_EQ(knob->displayValueText,
                      StudioTrackNodes::node(t)->getParameterText(c.property).toStdString());
            EXPECT_FALSE(knob->displayValueText.empty());
            // Only this track's knob moved.
            if (t + 1 < tracks)
            {
                // Tracks are visited in rising order, so the next one has not yet been turned for
                // this property and cannot hold 0.45 from an earlier round.
                EXPECT_NE(float(track(t + 1).getProperty(c.property)), 0.45f);
            }
            doubleTap(*knob);
            EXPECT_FLOAT_EQ(float(track(t).getProperty(c.property)), c.doubleTapValue);
            EXPECT_EQ(knob->displayValueText, c.doubleTapText);
            // The change is not undoable.
            EXPECT_FALSE(studio->canUndo());
        }
    }
}

TEST_F(MixerTest, knobPagesShowTheNodesTexts)
{
    struct Text
    {
        const juce::Identifier& property;
        float value;
        const char* text;
    };
    const Text texts[] = {{IDs::volumeFader, 1.0f, "6.0 dB"}, {IDs::panSlider, 0.0f, "4.0 L"},
                          {IDs::panSlider, 1.0f, "4.0 R"},   {IDs::auxFader1, 1.0f, "0.0 dB"},
                          {IDs::eqLowKnob, 0.0f, "-15.0 dB"}, {IDs::eqHiKnob, 1.0f, "15.0 dB"}};
    TrackKnobsPage page(Kind::volumes);
    // The page is never shown here; rebuilding alone binds it to the project's tracks.
    page.rebuildFromProject();
    for (const auto& t : texts)
    {
        track(1).setProperty(t.property, t.value, false);
        // A volumes page answers for send and equaliser properties too, and the text has to be
        // right at once, without the loop settling after the write.
        EXPECT_EQ(page.displayValueForParameter(t.property, 1), t.text) << t.property.toString();
    }
    // A track number beyond the project yields an empty text instead of a failure.
    EXPECT_EQ(page.displayValueForParameter(IDs::volumeFader, 99), "");
}

TEST_F(MixerTest, aSendKnobOfATrackWithoutNodeSpringsBackAndOthersStay)
{
    TrackKnobsPage page(Kind::sends);
    show(page, {0, 0, 1024, 380});
    page.viewWillAppear();
    // The page is bound to no track while no project is loaded.
    studio->closeProject();
    // The page was bound while the project was open; the rebuild after closing is what drops that
    // binding.
    page.rebuildFromProject();
    auto* knob = page.knobFor(1, IDs::auxFader1);
    turn(*knob, 40.0f);
    EXPECT_EQ(knob->value(), 0.0f);
    TrackKnobsPage volumes(Kind::volumes);
    auto* volume = volumes.knobFor(1, IDs::volumeFader);
    turn(*volume, 40.0f);
    // With no node to write to, the volume knob keeps its turn, 20 frames up from 0, but has
    // nobody to ask for a text. The send knob above falls back to 0 instead.
    EXPECT_NEAR(volume->value(), 0.2f, 0.011f);
    EXPECT_EQ(volume->displayValueText, "");
}

TEST_F(MixerTest, volumesPageChoosesTheRealTimeTrackAndFollowsIt)
{
    TrackKnobsPage page(Kind::volumes);
    show(page, {0, 0, 1024, 380});
    page.viewWillAppear();
    EXPECT_TRUE(page.trackSelectionButton(studio->realTimeAudioTrack()).getToggleState());
    click(page.trackSelectionButton(1));
    EXPECT_EQ(studio->realTimeAudioTrack(), 1);
    EXPECT_TRUE(page.trackSelectionButton(1).getToggleState());
    EXPECT_FALSE(page.trackSelectionButton(0).getToggleState());
}

TEST_F(MixerTest, knobPagesRebindToALoadedProject)
{
    TrackKnobsPage page(Kind::eqs);
    show(page, {0, 0, 1024, 380});
    page.viewWillAppear();
    ASSERT_TRUE(studio->newProject("Other"));
    // The test announces the load itself. On hearing it the page has to listen to the new
    // project's tracks, or the write below would never reach the knob.
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::projectLoaded);
    track(0).setProperty(IDs::eqMidKnob, 0.9, false);
    settle();
    EXPECT_FLOAT_EQ(page.knobFor(0, IDs::eqMidKnob)->value(), 0.9f);
}
