// The amp screen and the post-effect screen in the main screen's section frames, and what they ask of it.
#include "platform/base/Notifications.h"
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/amps/AmpViewController.h"
#include "ui/amps/PostFXViewController.h"
#include "ui/kit/Popover.h"

TEST_F(MainScreenTest, TheSectionFramesShowTheAmpAndPostEffectScreensFillingThem)
{
    for (const DeviceClass device : {DeviceClass::tablet, DeviceClass::regularPhone})
    {
        SCOPED_TRACE(device == DeviceClass::tablet ? "tablet" : "phone");
        auto& screen = open(device);
        EXPECT_EQ(screen.ampScreen().getParentComponent(), &screen.ampViewController());
        EXPECT_EQ(screen.postFxScreen().getParentComponent(), &screen.postFXViewController());
        EXPECT_EQ(screen.ampScreen().idiom(), device == DeviceClass::tablet ? Idiom::tablet : Idiom::phone);
        // The loop repeats the fixture's teardown order, window, then core, then engine, so that
        // the next open() starts from nothing. The last screen opened is left to TearDown.
        main.reset();
        core.reset();
        QN::DAW::Engine::deleteInstance();
    }
    auto& screen = open(DeviceClass::tablet);
    EXPECT_EQ(screen.ampScreen().getBounds(), screen.ampViewController().getLocalBounds());
    // On the tablet the selector button belongs to the main screen, and the amp screen works with
    // that same button.
    EXPECT_EQ(screen.ampScreen().ampSelectorButton(), &screen.ampSelectorButton());
}

TEST_F(MainScreenTest, TheTabletsAmpSelectorShowsTheAmpsNameAndOpensItsCarousel)
{
    auto& screen = open(DeviceClass::tablet);
    const juce::String name = screen.ampSelectorButton().getButtonText();
    // An empty string equals its own upper case, so the name is also checked for not being empty.
    EXPECT_TRUE(name.isNotEmpty() && name == name.toUpperCase());
    click(screen.ampSelectorButton());
    ASSERT_NE(screen.ampScreen().carouselPopover(), nullptr);
    EXPECT_EQ(&screen.ampScreen().carouselPopover()->anchor(), &screen.ampSelectorButton());
    EXPECT_TRUE(screen.ampSelectorButton().isSelected());
}

TEST_F(MainScreenTest, TheAmpAndPostEffectScreensButtonsSwitchTheTabletsSections)
{
    auto& screen = open(DeviceClass::tablet);
    const int w = screen.getWidth();
    click(screen.ampScreen().displayCabButton());
    settle();
    EXPECT_TRUE(screen.isCabSectionOpen());
    // The same button closes the cabinet section again.
    click(screen.ampScreen().displayCabButton());
    settle();
    EXPECT_FALSE(screen.isCabSectionOpen());
    Platform::NotificationCenter::shared().post(Platform::Notifications::Screens::displayPostFx);
    settle();
    // A section counts as on show when its centre lies on the centre of the screen, so the test
    // waits for the movement to end before measuring.
    ASSERT_EQ(screen.postFXViewController().getBounds().getCentreX(), w / 2);
    click(screen.postFxScreen().stompsButton());
    settle();
    EXPECT_EQ(screen.stompViewController().getBounds().getCentreX(), w / 2);
}

TEST_F(MainScreenTest, TheTabletsAmpBackgroundHidesBehindTheAmpsThatAskAndComesBackAfterThem)
{
    auto& screen = open(DeviceClass::tablet);
    struct Case
    {
        int amp;
        bool shown;
    };
    // Hiding and showing amps alternate on one screen, so a background that stayed hidden after
    // amp 40 would fail at amp 2.
    for (const Case c : {Case{40, false}, Case{2, true}, Case{44, false}, Case{0, true}})
    {
        SCOPED_TRACE(c.amp);
        load(c.amp, index(Section::amp));
        // Lets the message loop run so the screen can react to the loaded amp before its
        // background is read.
        runFor(0.02);
        EXPECT_EQ(screen.ampBackground().isVisible(), c.shown);
    }
}
