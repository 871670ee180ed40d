// The FX/REC alert over the rig screens, as the main screen lays it.
#include "daw/DawIdentifiers.h"
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/amps/AmpViewController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/mixer/VN4FxRecAlertHandlerController.h"

namespace
{
VN4FxRecAlertHandlerController* alertOver(juce::Component& screen)
{
    for (auto* child : screen.getChildren())
        if (auto* alert = dynamic_cast<VN4FxRecAlertHandlerController*>(child)) return alert;
    return nullptr;
}
} // namespace

// The amp screen carries the alert on top of everything it shows, over its whole area; it stays hidden
// while the real-time track is armed with its effect live (a new project's first track), and fades in
// once the track is disarmed.
TEST_F(MainScreenTest, TheAlertCoversTheAmpScreenAndFadesInWhenTheRealTimeTrackIsDisarmed)
{
    auto& screen = open(DeviceClass::tablet);
    settle();
    auto* alert = alertOver(screen.ampScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getBounds(), screen.ampScreen().getLocalBounds());
    EXPECT_EQ(screen.ampScreen().getChildren().getLast(), alert);
    runUntil([alert] { return alert->isShowing(); }, 2.0);
    EXPECT_EQ(alert->targetAlpha(), 0.0f);

    StudioManager* studio = StudioManager::shared();
    ASSERT_NE(studio, nullptr);
    auto track = StudioTrackNodes::item(studio->realTimeAudioTrack());
    ASSERT_TRUE(track.isValid());
    track.setProperty(QN::DAW::IDs::recButton, 0, false);
    runUntil([alert] { return alert->targetAlpha() > 0.0f; }, 2.0);
    EXPECT_EQ(alert->targetAlpha(), 1.0f);
}
