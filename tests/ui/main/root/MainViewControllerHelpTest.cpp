// The help button, the tooltip set chosen for what is visible, and the global menu's answers.
#include "menu/GlobalMenuViewController.h"
#include "menu/messages/AdsManager.h"
#include "menu/messages/AdsViewController.h"
#include "platform/base/Notifications.h"
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/main/live/LiveViewController.h"

namespace names = Platform::Notifications;

namespace
{
// Every set a table may name, each a tooltip holding its own name.
void registerEverySet()
{
    // The one tip of a set carries the set's key as its text, so the text on show tells which set
    // was chosen.
    for (const char* key : {"Presets", "Song", "Looper", "Drums", "PresetsPad", "SongPad", "LooperPad", "ToolsPad",
                            "DrumsPad", "DrumsStudioPad", "MainPad", "PostFxPad", "StudioViewController",
                            "ToolsViewController", "VN4StompViewController", "AmpViewController",
                            "CabViewController", "PostFXViewController"})
        QNTooltips::shared().registerTips(key, {{key, {10, 10, 20, 20}}});
}

// Posting the notification makes the screen choose its tooltips for the current state, and the
// text of the first tip names the set. The result is empty when no tips are shown.
std::string shownSet(MainViewController& screen)
{
    Platform::NotificationCenter::shared().post(names::Screens::displayTooltips);
    const auto& tips = screen.tooltipsViewController().shownTips();
    return tips.empty() ? "" : tips.front().text;
}
} // namespace

TEST_F(MainScreenTest, ThePhoneShowsTheTooltipsOfTheSelectedPageElseOfTheSection)
{
    registerEverySet();
    auto& screen = open(DeviceClass::regularPhone);
    click(screen.helpButton());
    ASSERT_TRUE(screen.helpButton().isSelected());
    EXPECT_EQ(shownSet(screen), "AmpViewController");
    struct Case
    {
        SectionButton* button;
        const char* set;
    };
    // The buttons are selected directly, without a click. They are deselected again because a
    // selected page wins over the section behind it and would spoil the next case.
    for (const Case c : {Case{bar().presetsButton(), "Presets"},
                         {bar().songButton(), "Song"},
                         {bar().looperButton(), "Looper"},
                         {bar().drumsButton(), "Drums"},
                         {bar().studioButton(), "StudioViewController"}})
    {
        c.button->setSelected(true);
        EXPECT_EQ(shownSet(screen), c.set);
        c.button->setSelected(false);
    }
    // The sections' sets show now that no page is selected. The amp's set was checked at the
    // start.
    for (const auto& [index, set] : {std::pair{0, "ToolsViewController"}, {1, "VN4StompViewController"},
                                     {3, "CabViewController"}, {4, "PostFXViewController"}})
    {
        top().selectIndex(index);
        // Waits for the section change to finish before the set is chosen.
        settle();
        EXPECT_EQ(shownSet(screen), set);
    }
    click(screen.helpButton());
    // With help switched off the same request shows no tips.
    EXPECT_EQ(shownSet(screen), "");
}

TEST_F(MainScreenTest, TheTabletShowsTheTooltipsOfTheOpenPageElseOfTheSectionsOnShow)
{
    registerEverySet();
    auto& screen = open(DeviceClass::tablet);
    click(screen.helpButton());
    EXPECT_EQ(shownSet(screen), "MainPad");
    for (const auto& [button, set] : {std::pair{bar().presetsButton(), "PresetsPad"}, {bar().songButton(), "SongPad"},
                                      {bar().looperButton(), "LooperPad"}, {bar().toolsButton(), "ToolsPad"},
                                      {bar().drumsButton(), "DrumsPad"}})
    {
        button->setSelected(true);
        EXPECT_EQ(shownSet(screen), set);
        button->setSelected(false);
    }
    // The studio is opened with a real click and stays open while the drums are selected, so the
    // drums give DrumsStudioPad here and not the DrumsPad seen above.
    click(*bar().studioButton());
    EXPECT_EQ(shownSet(screen), "StudioViewController");
    bar().drumsButton()->setSelected(true);
    EXPECT_EQ(shownSet(screen), "DrumsStudioPad");
    bar().drumsButton()->setSelected(false);
    // The drums are deselected and the studio closed first, since an open page would win over the
    // sections checked next.
    screen.closeStudio();
    screen.openPostFxSection(false);
    EXPECT_EQ(shownSet(screen), "PostFxPad");
    screen.openCabSection(false);
    EXPECT_EQ(shownSet(screen), "CabViewController");
}

TEST_F(MainScreenTest, TheHelpButtonTellsEveryScreenAndDoesNothingUnderTheLiveScreen)
{
    auto& screen = open(DeviceClass::tablet);
    std::vector<bool> told;
    // Declared after the vector its callback writes to, so it is destroyed before it.
    Platform::ScopedObservers observers;
    observers.observe(names::Screens::tooltipsButtonPressed, [&](const Platform::Notification& n) {
        // A post without a state would be read as false, so the first expected value, true, also
        // shows that the state is sent.
        told.push_back(n.userInfo.get(names::Screens::state, false));
    });
    click(screen.helpButton());
    click(screen.helpButton());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    click(screen.liveButton());
    ASSERT_TRUE(screen.liveViewController().isShown());
    // Calls the handler directly while the live screen is shown. The button must stay off, and the
    // count of two below shows that no notification went out.
    screen.helpPressed();
    EXPECT_FALSE(screen.helpButton().isSelected());
    EXPECT_EQ(told.size(), 2u);
    // Another screen's press is followed.
    Platform::NotificationCenter::shared().post(names::Screens::tooltipsButtonPressed,
                                                Platform::NotificationInfo().set(names::Screens::state, true));
    EXPECT_TRUE(screen.helpButton().isSelected());
}

TEST_F(MainScreenTest, OpeningTheMenuSwitchesHelpOffAndClosingItDeselectsItsButton)
{
    // The menu button is in the bottom bar on the tablet and on the screen itself on the phone,
    // which is why the device decides which one is used.
    for (const DeviceClass device : {DeviceClass::regularPhone, DeviceClass::tablet})
    {
        auto& screen = open(device);
        click(screen.helpButton());
        if (device == DeviceClass::tablet)
            click(*bar().menuButton());
        else
            click(screen.menuButton());
        EXPECT_TRUE(screen.globalMenu().isShown());
        EXPECT_FALSE(screen.helpButton().isSelected());
        SectionButton& menuButton = device == DeviceClass::tablet ? *bar().menuButton() : screen.menuButton();
        EXPECT_TRUE(menuButton.isSelected());
        EXPECT_FALSE(screen.menuShouldRestartFromFirstPage());
        screen.globalMenu().close();
        EXPECT_FALSE(menuButton.isSelected());
        // The window, core and engine go in the fixture's teardown order so the next device starts
        // afresh.
        main.reset();
        core.reset();
        QN::DAW::Engine::deleteInstance();
    }
}

// A long press on the menu button forgets the messages and news already shown; its release opens nothing,
// the next tap opens the menu.
TEST_F(MainScreenTest, ALongPressOnTheMenuButtonForgetsTheShownMessagesAndNews)
{
    for (const DeviceClass device : {DeviceClass::regularPhone, DeviceClass::tablet})
    {
        auto& screen = open(device);
        AdsManager& ads = *AdsManager::shared();
        // One id goes into each list, so finding both empty later means that the hold cleared
        // them.
        ads.addMessageId("7");
        ads.addNewsId("41");
        SectionButton& button = device == DeviceClass::tablet ? *bar().menuButton() : screen.menuButton();
        HoldRecogniser& hold = *screen.menuLongPress();
        const auto at = button.getLocalBounds().getCentre().toFloat();
        // The press goes to the recogniser alone; the button gets no mouse event of its own.
        hold.mouseDown(pointerAt(button, at, 0.0, at));
        // The hold is timed by the clock, so the message loop has to run until the recogniser has
        // decided.
        ASSERT_TRUE(runUntil([&] { return !hold.isPending(); }, 3.0));
        hold.mouseUp(pointerAt(button, at, 600.0, at));
        // Stands for the click a button sends when it is released. It follows the hold, so it must
        // be swallowed and the menu stay shut.
        click(button);
        EXPECT_TRUE(ads.getAdMessageIDs().empty());
        EXPECT_TRUE(ads.getNewsMessageIDs().empty());
        EXPECT_FALSE(screen.globalMenu().isShown());
        // Just one click is swallowed; this one has to open the menu.
        click(button);
        EXPECT_TRUE(screen.globalMenu().isShown());
        screen.globalMenu().close();
        main.reset();
        core.reset();
        QN::DAW::Engine::deleteInstance();
    }
}

TEST_F(MainScreenTest, TheNewsCountShowsOnBothBadgesAndNoneHidesThem)
{
    auto& screen = open(DeviceClass::regularPhone);
    // One call must update both badges, the screen's own and the one in the bottom bar.
    screen.menuDidUpdateNews(3);
    for (GlobalMenuNewsCircle* circle : {&screen.newsCircle(), &bar().newsCircle()})
    {
        EXPECT_TRUE(circle->isVisible());
        EXPECT_EQ(circle->numNews(), 3);
    }
    // A count of zero hides the badges; they don't stay up showing 0.
    screen.menuDidUpdateNews(0);
    EXPECT_FALSE(screen.newsCircle().isVisible());
    EXPECT_FALSE(bar().newsCircle().isVisible());
}

// The window's messages manager lives as long as the window, shows its panels over it and keeps the news
// ids the menu's news page records.
TEST_F(MainScreenTest, TheMessagesManagerShowsOverTheWindowAndGoesWithIt)
{
    auto& screen = open(DeviceClass::tablet);
    AdsManager* ads = AdsManager::shared();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->adsViewController().sourceView(), &screen);
    // Ids may already be recorded, so the list is emptied first to let the exact comparison below
    // hold.
    ads->resetNewsIds();
    ads->addNewsId("41");
    EXPECT_EQ(ads->getNewsMessageIDs(), std::vector<std::string>{"41"});
    // The window is destroyed within the test to see the shared manager become null. The reset in
    // TearDown then finds nothing left to do.
    main.reset();
    EXPECT_EQ(AdsManager::shared(), nullptr);
}
