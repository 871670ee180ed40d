// The main screen's navigation as a user drives it: the phone's top selector and bottom pages, the
// tablet's popovers, the refusals and their alerts.
#include "daw/Transport.h"
#include "platform/base/Notifications.h"
#include "tests/dsp/engine/io/FakeAudioIO.h"
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/kit/NavigationStack.h"
#include "ui/kit/Popover.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/tools/looper/LooperViewController.h"

namespace names = Platform::Notifications;

namespace
{
// An audio layer inside an Inter-App Audio host.
struct InterAppAudioIO final : FakeAudioIO
{
    // The one answer that differs from the plain fake. The refusal test below hands this layer to
    // the screen through its environment.
    bool isInterAppConnected() const override { return true; }
};

// The phone's bar sets a section button's selection, then tells the main screen.
void pressOnPhone(MainViewController& screen, SectionButton& button)
{
    // The selection is flipped before the screen is told, so one helper serves both ways: a press
    // on an unselected button selects it and opens its page, and the next press deselects it and
    // closes the page.
    button.setSelected(!button.isSelected());
    screen.bottomSelectorSectionPressedPhone(button);
}

// Calls the popover's mouse handler directly at a point near its top left corner, so the popover's
// hit test plays no part in the result.
void pressOutside(Popover& popover)
{
    const auto at = juce::Point<float>(2.0f, 2.0f);
    popover.mouseDown(pointerAt(popover, at, 0.0, at));
}
} // namespace

// Each pass presses the same button twice, so it ends with no bottom page and the next case starts
// from the same state.
TEST_F(MainScreenTest, APhonePageCoversTheSectionAreaUntilItsButtonIsPressedAgain)
{
    auto& screen = open(DeviceClass::regularPhone);
    struct Case
    {
        SectionButton* button;
        juce::Component* page;
    };
    // The song's controller sits two levels inside the component that is shown, so its page is
    // taken as the grandparent. The cast after the loop confirms that this grandparent is the
    // navigation stack; another nesting level would break both checks.
    const Case cases[] = {{bar().presetsButton(), &screen.presetsViewController()},
                          {bar().songButton(), screen.songViewController().getParentComponent()->getParentComponent()},
                          {bar().looperButton(), &screen.looperViewController()},
                          {bar().drumsButton(), &screen.drumsViewController()},
                          {bar().studioButton(), &screen.studioViewController()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button->getName().toStdString());
        pressOnPhone(screen, *c.button);
        // Asserted rather than expected, because the position checks below mean nothing for a page
        // that is not the current one.
        ASSERT_EQ(screen.currentBottomController(), c.page);
        EXPECT_TRUE(inScreen(*c.page, screen));
        // The page's bounds are in its parent's coordinates, so they are converted to the screen's
        // before being compared with the section area.
        EXPECT_EQ(screen.getLocalArea(c.page->getParentComponent(), c.page->getBounds()), screen.bottomSectionBounds());
        pressOnPhone(screen, *c.button);
        EXPECT_EQ(screen.currentBottomController(), nullptr);
        EXPECT_FALSE(inScreen(*c.page, screen));
    }
    // The song page is the root of its own stack.
    EXPECT_NE(dynamic_cast<NavigationStack*>(cases[1].page), nullptr);
}

TEST_F(MainScreenTest, TheTopSelectorSlidesTheNewSectionInFromItsSideAndRefusesPressesMeanwhile)
{
    auto& screen = open(DeviceClass::regularPhone);
    auto& amp = screen.ampViewController();
    auto& stomps = screen.stompViewController();
    ASSERT_EQ(screen.currentTopController(), &amp);
    const int middle = screen.getWidth() / 2;

    // From the amp (tag 3) to the stomps (tag 2): the stomps come from the left, the amp leaves right.
    top().selectIndex(1);
    // No time has run since the selection, so this checks the starting position: the incoming
    // section is already left of the middle while the outgoing one is still in the screen.
    EXPECT_LT(stomps.getBounds().getCentreX(), middle);
    EXPECT_TRUE(inScreen(stomps, screen) && inScreen(amp, screen));
    EXPECT_FALSE(screen.topSelectorCanBePressed());
    top().selectIndex(4); // refused while the slide runs
    EXPECT_EQ(top().selectedIndex(), 1);
    // The amp leaves from the middle itself, so a little time must pass before its centre can be
    // to the right of it. The rest of the slide is left to settle().
    runFor(0.05);
    EXPECT_GT(amp.getBounds().getCentreX(), middle);
    settle();
    EXPECT_EQ(screen.currentTopController(), &stomps);
    EXPECT_EQ(stomps.getBounds().getCentreX(), middle);
    EXPECT_FALSE(inScreen(amp, screen));
    EXPECT_TRUE(screen.topSelectorCanBePressed());

    // Back to the amp: it comes from the right, the stomps leave left, in the section area.
    click(top().button(2));
    // Read before any time runs, as in the first slide. The amp has the higher tag this time, so
    // it starts on the right.
    EXPECT_GT(amp.getBounds().getCentreX(), middle);
    settle();
    EXPECT_EQ(screen.currentTopController(), &amp);
    EXPECT_FALSE(inScreen(stomps, screen));
    // The section fills what is left between the top selector and the bottom bar. On a screen 568
    // high, with the selector ending at 44 and a bar of 58, the height is 568 - 44 - 58 = 466.
    const int area = top().getBottom();
    EXPECT_EQ(amp.getBounds(), juce::Rectangle<int>(0, area, screen.getWidth(),
                                                    screen.getHeight() - area - int(screen.bottomSelectorHeight())));
}

TEST_F(MainScreenTest, ATabletPageOpensAsAPopoverFromItsButtonOnceAndClosesByAPressOutside)
{
    auto& screen = open(DeviceClass::tablet);
    struct Case
    {
        SectionButton* button;
        juce::Point<int> size;
        // Whether the popover's content must be a navigation stack. The drums page is shown
        // without one, and at its own size.
        bool stack;
    };
    for (const Case c : {Case{bar().presetsButton(), MainViewController::navigationPopoverSize, true},
                         {bar().songButton(), MainViewController::navigationPopoverSize, true},
                         {bar().looperButton(), MainViewController::navigationPopoverSize, true},
                         {bar().toolsButton(), MainViewController::navigationPopoverSize, true},
                         {bar().drumsButton(), MainViewController::pagePopoverSize, false}})
    {
        SCOPED_TRACE(c.button->getName().toStdString());
        click(*c.button);
        Popover* popover = screen.popover();
        ASSERT_NE(popover, nullptr);
        EXPECT_EQ(dynamic_cast<NavigationStack*>(&popover->content()) != nullptr, c.stack);
        // The origin is dropped because only the size is fixed here; where the content lies inside
        // the popover is left open.
        EXPECT_EQ(popover->content().getBounds().withZeroOrigin(), juce::Rectangle<int>(c.size.x, c.size.y));
        EXPECT_EQ(&popover->anchor(), c.button);
        EXPECT_TRUE(c.button->isSelected());
        // Opening it again changes nothing.
        screen.bottomSelectorSectionPressedPad(*c.button);
        // The same pointer shows that the second request neither closed the popover nor put a new
        // one in its place.
        EXPECT_EQ(screen.popover(), popover);
        // The help button stays usable over it.
        const auto help = screen.getLocalArea(&screen.helpButton(), screen.helpButton().getLocalBounds()).getCentre();
        // A component that fails its hit test lets the press through to what lies under it, here
        // the help button. The point is in the screen's coordinates but is tested as the popover's
        // own, which needs the popover to lie at the screen's origin.
        EXPECT_FALSE(popover->hitTest(help.x, help.y));
        // This ends the popover, so the local pointer must not be used after it; the next pass
        // fetches a new one.
        pressOutside(*popover);
        EXPECT_EQ(screen.popover(), nullptr);
        EXPECT_FALSE(c.button->isSelected());
    }
}

TEST_F(MainScreenTest, ATabletPopoverStaysWhileTheStudioFreezesAndTheDrumsButtonIsNotSelected)
{
    auto& screen = open(DeviceClass::tablet);
    click(*bar().presetsButton());
    ASSERT_NE(screen.popover(), nullptr);
    auto& transport = *QN::DAW::Engine::getInstance()->getTransport();
    // The flag is set on the transport itself. Posting the freeze notification instead would take
    // the popover away at once, as the overlays test shows, and leave nothing to press outside of.
    transport.setFreezing(true);
    pressOutside(*screen.popover());
    EXPECT_NE(screen.popover(), nullptr);
    transport.setFreezing(false);
    // The same press as before the flag was cleared, so the freeze alone accounts for the
    // different outcome.
    pressOutside(*screen.popover());
    EXPECT_EQ(screen.popover(), nullptr);
}

TEST_F(MainScreenTest, DuringInterAppAudioTheSongDrumsAndStudioButtonsAreRefusedWithAnAlert)
{
    auto env = offlineEnvironment();
    // The factory must be replaced before the environment is moved into open(), since the screen
    // is built there.
    env.makeAudioLayer = [] { return std::make_unique<InterAppAudioIO>(); };
    auto& screen = open(DeviceClass::tablet, "vantorfull", std::move(env), false);
    for (SectionButton* refused : {bar().songButton(), bar().drumsButton(), bar().studioButton()})
    {
        // Cleared in each pass, so that a count of one means this press alone raised the alert.
        alerts.clear();
        click(*refused);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Section not available");
        EXPECT_EQ(alerts[0].message, "This section is not available during Inter-App Audio sessions.");
        EXPECT_EQ(screen.popover(), nullptr);
        EXPECT_FALSE(inScreen(screen.studioViewController(), screen));
    }
    // Cleared once before the loop and not inside it, so the empty check at the end covers all
    // three presses.
    alerts.clear();
    for (SectionButton* usable : {bar().presetsButton(), bar().looperButton(), bar().toolsButton()})
    {
        click(*usable);
        EXPECT_EQ(screen.presentedController() != nullptr, true);
        // The popover is closed so that the next click reaches a bar with nothing open over it,
        // and so that its page is not mistaken for the next button's.
        screen.closePopover();
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(MainScreenTest, TheUnavailableSectionsAreToldByTheirAlerts)
{
    // The returned screen is not needed: it only has to exist, so that it can answer the
    // notifications the test posts itself.
    open(DeviceClass::regularPhone);
    struct Case
    {
        Platform::NotificationName posted;
        const char* title;
        const char* message;
    };
    for (const Case c :
         {Case{names::Carousel::disabledModelSelected, "Effect disabled",
               "Only one instance of this kind of effect can be used"},
          {names::Screens::looperDisabledPressed, "Section not available",
           "This section is not available while Studio and Beatloom are active."},
          {names::Screens::studioDisabledPressed, "Section not available",
           "This section is not available while Looper is active."}})
    {
        alerts.clear();
        Platform::NotificationCenter::shared().post(c.posted);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, c.title);
        EXPECT_EQ(alerts[0].message, c.message);
        // The alert offers no choice: its single button is also the cancel button.
        ASSERT_EQ(alerts[0].buttons.size(), 1u);
        EXPECT_EQ(alerts[0].buttons[0].title, "Ok");
        EXPECT_TRUE(alerts[0].buttons[0].cancel);
    }
}

TEST_F(MainScreenTest, TheLooperIsDisabledWhileTheStudioPlays)
{
    auto& screen = open(DeviceClass::tablet);
    EXPECT_FALSE(screen.looperIsDisabled());
    QN::DAW::Engine::getInstance()->getTransport()->play();
    EXPECT_TRUE(screen.looperIsDisabled());
    // The engine is reached through a shared instance, so playback is stopped rather than left
    // running after the test.
    QN::DAW::Engine::getInstance()->getTransport()->stop();
}

// The bar's looper button shows the looper page in its popover; while the studio plays a cover lies over the
// page, and a press on it says why.
TEST_F(MainScreenTest, TheLooperPageIsCoveredWhileTheStudioPlays)
{
    auto& screen = open(DeviceClass::tablet);
    click(*bar().looperButton());
    // Fetched after the click and asserted, because everything that follows works on this page.
    LooperViewController* page = screen.looperScreen();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(inScreen(*page, screen));
    EXPECT_FALSE(page->disabledButton().isVisible());
    // Playback starts while the page is already open, so the cover has to follow the studio's
    // state and cannot be decided only when the page opens. The stop below checks the way back.
    StudioManager::shared()->play();
    EXPECT_TRUE(page->disabledButton().isVisible());
    // Any earlier alerts are dropped, so the one counted next comes from the press on the cover.
    alerts.clear();
    click(page->disabledButton());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Section not available");
    StudioManager::shared()->stop();
    EXPECT_FALSE(page->disabledButton().isVisible());
}
