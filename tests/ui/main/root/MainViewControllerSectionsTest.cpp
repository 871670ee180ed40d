// The tablet's sections over the pedalboard and the amp, asked for by the screens' notifications and the
// studio's strips, and the phone's feedback killer.
#include "platform/base/Notifications.h"
#include "tests/ui/main/root/MainScreenFixture.h"

namespace names = Platform::Notifications;

namespace
{
void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}

// The centre in the parent's coordinates, which tells where a section as wide as the screen
// stands. With a width of 1024, 512 is on show, -512 is just off the left edge and 1536 just off
// the right.
int centreX(const juce::Component& view)
{
    return view.getBounds().getCentreX();
}
} // namespace

// Two toggles are nested here: the post effects are opened, the cabinet is opened and closed over
// them, and the post effects are closed last. The order matters, since the cabinet's closing must
// restore what it covered.
TEST_F(MainScreenTest, TheCabinetOverThePostEffectsGivesThemBackWhenItCloses)
{
    auto& screen = open(DeviceClass::tablet);
    auto& stomps = screen.stompViewController();
    auto& postFx = screen.postFXViewController();
    auto& amp = screen.ampViewController();
    auto& cab = *screen.cabViewController();
    const int w = screen.getWidth();

    post(names::Screens::displayPostFx);
    settle();
    EXPECT_EQ(centreX(postFx), w / 2);
    EXPECT_EQ(centreX(stomps), -w / 2);
    EXPECT_EQ(centreX(screen.mainBackground()), -w / 2);

    post(names::Screens::displayCab);
    settle();
    EXPECT_TRUE(screen.isCabSectionOpen());
    EXPECT_EQ(centreX(cab), w / 2);
    EXPECT_EQ(centreX(amp), -w / 2);
    // The post effects were at the centre before the cabinet opened. They leave to the left
    // together with the amp, as the cabinet takes the place of both.
    EXPECT_EQ(centreX(postFx), -w / 2);
    EXPECT_FLOAT_EQ(screen.ampSelectorButton().getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(screen.cabSelectorButton().getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(screen.liveButton().getAlpha(), 0.0f);

    // Closing the cabinet brings the post effects back, not the pedalboard.
    post(names::Screens::displayCab);
    settle();
    EXPECT_FALSE(screen.isCabSectionOpen());
    EXPECT_FALSE(inScreen(cab, screen));
    EXPECT_EQ(centreX(amp), w / 2);
    EXPECT_EQ(centreX(postFx), w / 2);
    // The pedalboard stays off to the left, where the post effects put it; only closing them
    // brings it back.
    EXPECT_EQ(centreX(stomps), -w / 2);
    EXPECT_FLOAT_EQ(screen.ampSelectorButton().getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(screen.liveButton().getAlpha(), 1.0f);

    // The same notification that opened the post effects closes them, so each post in this test
    // acts as a toggle.
    post(names::Screens::displayPostFx);
    settle();
    EXPECT_EQ(centreX(stomps), w / 2);
    EXPECT_EQ(centreX(screen.mainBackground()), w / 2);
    EXPECT_FALSE(inScreen(postFx, screen));
    EXPECT_FLOAT_EQ(screen.helpButton().getAlpha(), 1.0f); // each toggle blinks it once
}

TEST_F(MainScreenTest, AStripRequestMovesTheSectionsAtOnceAndLeavesTheStudioATenthOfASecondLater)
{
    auto& screen = open(DeviceClass::tablet);
    auto& studio = screen.studioViewController();
    const int w = screen.getWidth();
    struct Case
    {
        Platform::NotificationName posted;
        bool cabOpen, postFxOpen;
    };
    // The sections carry over from pass to pass on the same screen. The first pass leaves the
    // cabinet open, the second must close it and open the post effects, and the third must close
    // those too, so reordering the cases changes what is tested.
    for (const Case c : {Case{names::Screens::displayCabFromStrip, true, false},
                         {names::Screens::displayPostFxFromStrip, false, true},
                         {names::Screens::displayAmpFromStrip, false, false}})
    {
        SCOPED_TRACE(c.posted.text());
        click(*bar().studioButton());
        ASSERT_TRUE(inScreen(studio, screen));
        // The bar's change of selectors must have ended before the alpha is compared with exactly
        // 1.
        settle();
        EXPECT_FLOAT_EQ(screen.projectSelectorButton().getAlpha(), 1.0f);
        post(c.posted);
        // No slide: the sections stand where the request puts them straight away.
        EXPECT_EQ(screen.isCabSectionOpen(), c.cabOpen);
        // Both conditions are needed: a component removed from its parent keeps its bounds, so a
        // central position alone does not show that it is visible.
        EXPECT_EQ(centreX(screen.postFXViewController()) == w / 2 && inScreen(screen.postFXViewController(), screen),
                  c.postFxOpen);
        // The pedalboard is at the centre only when neither the cabinet nor the post effects have
        // taken its place, which is the amp's case.
        EXPECT_EQ(centreX(screen.stompViewController()) == w / 2, !c.cabOpen && !c.postFxOpen);
        // Half of the tenth of a second, so the studio must still be there although the sections
        // have already moved.
        runFor(0.05);
        EXPECT_TRUE(inScreen(studio, screen));
        runUntil([&] { return !inScreen(studio, screen); }, 1.0);
        // The wait gives up after a second without failing by itself, so the outcome is checked
        // here.
        EXPECT_FALSE(inScreen(studio, screen));
        EXPECT_FALSE(bar().studioButton()->isSelected());
        settle();
        EXPECT_FLOAT_EQ(screen.projectSelectorButton().getAlpha(), 0.0f);
        // The two buttons are compared through their common base, and the cast gives the
        // conditional one type. Post effects and amp both go with the amp's selector.
        const juce::Component& selector = c.cabOpen ? static_cast<juce::Component&>(screen.cabSelectorButton())
                                                    : screen.ampSelectorButton();
        EXPECT_FLOAT_EQ(selector.getAlpha(), 1.0f);
    }
}

TEST_F(MainScreenTest, ThePhonesFeedbackKillerSlidesInWithItsButtonOnItsEdgeAndOutAgain)
{
    auto& screen = open(DeviceClass::regularPhone, "vantoracousticfull");
    auto& panel = *screen.feedKillViewController();
    auto& button = screen.feedKillButton();
    click(button);
    settle();
    EXPECT_TRUE(inScreen(panel, screen));
    EXPECT_EQ(panel.getBounds(), screen.getLocalBounds());
    // The button rides on the panel's edge, so it ends just past the right side of the screen.
    // With a screen of 320 and a button 40 wide its centre is at 340, and its left edge lies
    // exactly at 320.
    EXPECT_EQ(centreX(button), screen.getWidth() + button.getWidth() / 2);
    click(button);
    settle();
    EXPECT_FALSE(inScreen(panel, screen));
    // Back at rest the button's left edge is on the screen's left edge: a button 40 wide has its
    // centre at 20.
    EXPECT_EQ(centreX(button), button.getWidth() / 2);
}

TEST_F(MainScreenTest, TheTabletsFeedbackKillerSlidesInFromTheLeftOverThePedalboard)
{
    auto& screen = open(DeviceClass::tablet, "vantoracousticfull");
    const int w = screen.getWidth();
    click(screen.feedKillButton());
    settle();
    EXPECT_EQ(centreX(*screen.feedKillViewController()), w / 2);
    // The pedalboard is pushed out to the right by one full width, from 512 to 1536 on a screen
    // 1024 wide, as the panel comes in from the left.
    EXPECT_EQ(centreX(screen.stompViewController()), w * 3 / 2);
    // Opened by the button and closed by the notification, so both must act on the same open or
    // closed state.
    post(names::Screens::displayFeedKill);
    settle();
    EXPECT_FALSE(inScreen(*screen.feedKillViewController(), screen));
    EXPECT_EQ(centreX(screen.stompViewController()), w / 2);
}
