/*
 * Checks the overlay that tells the player why the real-time track is not heard with its effect.
 * The tests write the effect and arm states to that track, and the overlay answers with a title,
 * the matching buttons and a target opacity. Its buttons ask the studio for a change, and the
 * panel learns the outcome from the track like any other change.
 */
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/mixer/VN4FxRecAlertHandlerController.h"

#include <gtest/gtest.h>

namespace IDs = QN::DAW::IDs;

struct FxRecAlertTest : MixerTest
{
    std::unique_ptr<VN4FxRecAlertHandlerController> overlay;

    VN4FxRecAlertHandlerController& openOverlay()
    {
        overlay = std::make_unique<VN4FxRecAlertHandlerController>();
        return show(*overlay, {0, 0, 1024, 700});
    }
    void TearDown() override
    {
        pageFrame.removeAllChildren();
        overlay.reset();
        MixerTest::TearDown();
    }
    // Both properties are written before the loop settles, and always to the track the studio
    // currently treats as real-time.
    void setTrack(int fx, int rec)
    {
        auto item = track(studio->realTimeAudioTrack());
        item.setProperty(IDs::fxButton, fx, false);
        item.setProperty(IDs::recButton, rec, false);
        settle();
    }
};

TEST_F(FxRecAlertTest, thePanelSaysWhatIsDisabledAndOffersOnlyTheButtonsThatHelp)
{
    auto& o = openOverlay();
    auto& panel = o.fxRecAlert();
    const struct
    {
        int fx, rec;
        const char* title;
        bool arm, effect;
        float alpha;
    } states[] = {
        {0, 0, "Arm Track / Enable FX", true, true, 1.0f},   {0, 1, "Effect disabled", false, true, 1.0f},
        {2, 1, "Effect disabled", false, true, 1.0f},        {1, 0, "Audio Monitoring disabled", true, false, 1.0f},
        {1, 1, "Audio Monitoring disabled", true, false, 0.0f},
    };
    // Only effect state 1 counts as enabled, so 2 gives the same panel as 0. With both on, words
    // and buttons match the row before and only the target opacity drops to 0.
    for (const auto& s : states)
    {
        setTrack(s.fx, s.rec);
        SCOPED_TRACE(juce::String(s.fx) + " " + juce::String(s.rec));
        EXPECT_EQ(panel.title(), s.title);
        EXPECT_EQ(panel.armButton().isVisible(), s.arm);
        EXPECT_EQ(panel.fxButton().isVisible(), s.effect);
        EXPECT_EQ(o.targetAlpha(), s.alpha);
    }
    EXPECT_TRUE(panel.message().contains("\n"));
}

TEST_F(FxRecAlertTest, onlyTheArmAndEffectStatesMoveThePanel)
{
    auto& o = openOverlay();
    setTrack(0, 1);
    // Counted after the first state has been applied, so a mute and a repeat of the same state
    // must add nothing.
    const int changes = o.fxRecAlert().layoutChanges();
    track(studio->realTimeAudioTrack()).setProperty(IDs::muteButton, 1, false);
    setTrack(0, 1);
    EXPECT_EQ(o.fxRecAlert().layoutChanges(), changes);
}

TEST_F(FxRecAlertTest, theButtonsAskTheStudioAndThePanelHearsTheAnswer)
{
    auto& o = openOverlay();
    setTrack(0, 1);
    click(o.fxRecAlert().fxButton());
    settle();
    EXPECT_NE(int(track(studio->realTimeAudioTrack()).getProperty(IDs::fxButton)), 0);
    // The studio may choose 1 or another state, so the panel is compared with the answer and not
    // with a fixed value.
    EXPECT_EQ(o.fxRecAlert().fxEnabled(), int(track(studio->realTimeAudioTrack()).getProperty(IDs::fxButton)) == 1);
}

TEST_F(FxRecAlertTest, touchesOutsideThePanelReachTheScreenBelow)
{
    auto& o = openOverlay();
    setTrack(0, 0);
    // Gives the panel time to finish its move and fade before its bounds are read.
    runFor(0.6);
    const auto panel = o.fxRecAlert().getBounds();
    EXPECT_FALSE(o.hitTest(5, 5));
    EXPECT_TRUE(o.hitTest(panel.getCentreX(), panel.getCentreY()));
    setTrack(1, 1);
    runFor(0.6);
    // Once faded out, even the panel's former centre lets touches through.
    EXPECT_FALSE(o.hitTest(panel.getCentreX(), panel.getCentreY()));
}
