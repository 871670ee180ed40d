// The learn and freeze overlays over whatever is open, and what is reopened after them.
#include "controllers/Controllers.h"
#include "menu/GlobalMenuViewController.h"
#include "platform/base/Notifications.h"
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/kit/Popover.h"
#include "ui/main/learn/MidiLiveAssociation.h"
#include "ui/main/live/LiveViewController.h"

#include <thread>

namespace names = Platform::Notifications;

namespace
{
// The post runs on the calling thread. The freeze test relies on this to send a notification from
// outside the message thread.
void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}
} // namespace

// The five passes share one screen. Each opens a page, starts a learn over it and ends it with
// success, and only the looper and drums pages are expected back.
TEST_F(MainScreenTest, ALearnCoversTheScreenAndReopensTheLooperOrDrumsPopoverButNotTheOthers)
{
    auto& screen = open(DeviceClass::tablet);
    struct Case
    {
        SectionButton* button;
        bool reopened;
    };
    for (const Case c : {Case{bar().looperButton(), true},
                         {bar().drumsButton(), true},
                         {bar().presetsButton(), false},
                         {bar().toolsButton(), false},
                         {bar().songButton(), false}})
    {
        SCOPED_TRACE(c.button->getName().toStdString());
        click(*c.button);
        // Noted before the learn starts, because the learn closes the popover. Later checks
        // compare against this pointer to tell the same page from another one.
        juce::Component* page = screen.presentedController();
        ASSERT_NE(page, nullptr);
        int completed = 0;
        // Made anew in each pass, so only that pass's completions are counted. It is declared
        // after the counter its callback refers to, so it is destroyed first and the callback
        // never outlives the counter.
        Platform::ScopedObservers observers;
        observers.observe(names::Midi::settingLearnComplete, [&](const Platform::Notification&) { ++completed; });

        post(names::Midi::guiLearnStarted);
        MidiLiveAssociation* panel = screen.midiLiveAssociation();
        ASSERT_NE(panel, nullptr);
        // The last child is drawn on top, so this together with the full bounds means the panel
        // covers the whole screen.
        EXPECT_EQ(screen.getChildren().getLast(), panel);
        EXPECT_EQ(panel->getBounds(), screen.getLocalBounds());
        EXPECT_EQ(screen.popover(), nullptr);
        EXPECT_FALSE(c.button->isSelected());
        EXPECT_EQ(screen.lastControllerBeforeMidiLearn(), page);
        post(names::Midi::guiLearnStarted); // a second start changes nothing
        EXPECT_EQ(screen.midiLiveAssociation(), panel);

        post(names::Midi::guiLearnSuccess);
        // The page is back as soon as the success is posted, while the completion is still to
        // come: the counter is 0 here and reaches 1 only once time runs.
        EXPECT_EQ(screen.presentedController(), c.reopened ? page : nullptr);
        EXPECT_EQ(c.button->isSelected(), c.reopened);
        EXPECT_EQ(completed, 0);
        runUntil([&] { return completed > 0; }, 2.0);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(screen.midiLiveAssociation(), nullptr);
        // In the looper and drums passes the popover is open again by now, and it would be in the
        // way of the next button's click.
        screen.closePopover();
    }
}

TEST_F(MainScreenTest, ALearnFromTheMenuReopensIt)
{
    auto& screen = open(DeviceClass::tablet);
    click(*bar().menuButton());
    ASSERT_TRUE(screen.globalMenu().isShown());
    post(names::Midi::guiLearnStarted);
    EXPECT_FALSE(screen.globalMenu().isShown());
    // A cancel takes effect at once: the panel is gone and the menu is back without any time being
    // run, unlike a success, whose completion comes later.
    post(names::Midi::guiLearnCanceled);
    EXPECT_EQ(screen.midiLiveAssociation(), nullptr);
    EXPECT_TRUE(screen.globalMenu().isShown());
}

TEST_F(MainScreenTest, APhoneLearnReopensNothingAndASuccessWithoutAPanelDoesNothing)
{
    auto& screen = open(DeviceClass::regularPhone);
    int completed = 0;
    Platform::ScopedObservers observers;
    observers.observe(names::Midi::settingLearnComplete, [&](const Platform::Notification&) { ++completed; });
    post(names::Midi::guiLearnSuccess);
    // A completion arrives some time after its success, so a zero read straight away would prove
    // nothing. Time is run first to let a wrong one show up.
    runFor(0.7);
    EXPECT_EQ(completed, 0);

    // Under the live screen the panel's message turns with it.
    click(screen.liveButton());
    post(names::Midi::guiLearnStarted);
    ASSERT_NE(screen.midiLiveAssociation(), nullptr);
    // On this phone the live panel is turned a quarter, so the message must carry the same
    // transform to be read along with it.
    EXPECT_EQ(screen.midiLiveAssociation()->mpNotificationView().getTransform(), screen.transformForLivePanel());
    EXPECT_EQ(screen.getChildren().getLast(), screen.midiLiveAssociation());
    post(names::Midi::guiLearnSuccess);
    runUntil([&] { return completed > 0; }, 2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(screen.presentedController(), nullptr);
    EXPECT_EQ(screen.currentBottomController(), nullptr);
}

TEST_F(MainScreenTest, AFreezeShowsItsProgressPanelAndItsEndFromAnotherThreadReopensTheDrums)
{
    auto& screen = open(DeviceClass::tablet);
    click(*bar().drumsButton());
    ASSERT_EQ(screen.presentedController(), &screen.drumsViewController());
    post(names::Studio::freezeStart);
    EXPECT_EQ(screen.popover(), nullptr);
    EXPECT_TRUE(ModalOptimizingPanel::isShown());
    EXPECT_EQ(ModalOptimizingPanel::shownText(), "Optimizing tracks");
    EXPECT_TRUE(ModalOptimizingPanel::showsBar());
    ASSERT_NE(ModalOptimizingPanel::view(), nullptr);
    EXPECT_EQ(ModalOptimizingPanel::view()->getParentComponent(), &screen);

    // The thread is joined before anything is checked, so the post has fully returned when the
    // panel is found still shown. The closing waits for the message loop, which runs again only in
    // runUntil below.
    std::thread renderer([] { post(names::Export::freezeEnd); });
    renderer.join();
    EXPECT_TRUE(ModalOptimizingPanel::isShown()); // handed over, not done on the renderer's thread
    runUntil([] { return !ModalOptimizingPanel::isShown(); }, 2.0);
    // Checked again because the wait above also ends when its two seconds are up.
    EXPECT_FALSE(ModalOptimizingPanel::isShown());
    EXPECT_EQ(screen.presentedController(), &screen.drumsViewController());
    EXPECT_TRUE(bar().drumsButton()->isSelected());
}
