// The main screen's help button, the choice of the tooltips shown for what is visible, and the global menu.
#include "platform/base/Notifications.h"
#include "ui/kit/QNTooltips.h"
#include "ui/main/root/MainViewControllerParts.h"

#include <utility>

namespace names = Platform::Notifications;

namespace
{
// The tablet's menu opens from the lower right corner of its layout.
const juce::Rectangle<int> menuPresentingFrame{956, 718, 58, 50};

// A null button counts as not selected, so callers can pass on whatever the bar returns without a
// check of their own.
bool selected(const SectionButton* button)
{
    return button != nullptr && button->isSelected();
}
} // namespace

void MainViewController::setupGlobalMenu()
{
    auto& s = *screens;
    // The messages manager of this window: the menu's news and its requests for panels, shown over it.
    AdsManager& ads = AdsManager::create(AdsManager::standardServices({}));
    ads.adsViewController().setHostWindow(this);
    s.news = std::make_unique<AdsNewsSource>(ads);
    // The news source is made before the menu because the menu receives its raw pointer. The
    // popover question is passed as a callback, so its answer holds for the moment it is asked and
    // not for setup time.
    s.menu = std::make_unique<GlobalMenuViewController>(*this, [this] { return popover() != nullptr; },
                                                        menuPresentingFrame, isPhone() ? Idiom::phone : Idiom::tablet,
                                                        nullptr, s.news.get());
    // The manager is looked up at each request instead of being captured, so a request that finds
    // none is dropped.
    s.menu->setAdRequestHandler([](const std::string& type) {
        if (AdsManager* manager = AdsManager::shared()) manager->requestAd(type);
    });
    s.menu->setDelegate(this);
    s.menu->setSettingsViewController(&s.settings);
    views->help.onClick = [this] { helpPressed(); };
    views->live.onClick = [this] { livePressed(); };
    views->menu.onClick = [this] { menuPressed(&views->menu); };
    views->feedKill.onClick = [this] { feedKillButtonPressed(); };
    views->news.onTap = [this] { bottomSelectorNewsCirclePressed(); };
    // The hold is watched on whichever menu button the device uses. If the tablet's bar has none,
    // no recogniser is made and the menu opens by press alone.
    if (SectionButton* button = isPhone() ? &views->menu : s.bottomSelector->menuButton())
    {
        views->menuHold = std::make_unique<HoldRecogniser>(*button);
        views->menuHold->onHold = [this](juce::Point<float>) { menuLongPressed(); };
    }
}

// Forgets which messages and news were shown, so that they are shown again.
void MainViewController::menuLongPressed()
{
    // Marks the next menu press as the tail of this hold: menuPressed, or
    // bottomSelectorSectionPressedPad on tablets, clears the flag and returns without opening the
    // menu.
    views->menuHeld = true;
    if (AdsManager* ads = AdsManager::shared())
    {
        ads->resetMessageIds();
        ads->resetNewsIds();
    }
}

void MainViewController::helpPressed()
{
    // The button keeps its state while the live screen is up, and nothing is posted.
    if (screens->live->isShown()) return;
    auto& help = views->help;
    help.setSelected(!help.isSelected());
    Platform::NotificationCenter::shared().post(names::Screens::tooltipsButtonPressed,
                                                Platform::NotificationInfo().set(names::Screens::state,
                                                                                 help.isSelected()));
}

void MainViewController::tooltipsButtonPressedNotificationObserver(const Platform::Notification& notification)
{
    // A notification without a state counts as off. Setting the button from the message keeps it
    // in step with whoever posted it.
    views->help.setSelected(notification.userInfo.get(names::Screens::state, false));
    updateTooltips();
}

void MainViewController::updateTooltips()
{
    Platform::NotificationCenter::shared().post(names::Screens::displayTooltips);
}

void MainViewController::displayTooltipsNotificationObserver()
{
    if (isPhone())
        displayPhoneTooltips();
    else
        displayTabletTooltips();
}

// The first match wins, so the order is a precedence: a page opened from the bar comes before the
// feedback killer, and that before the section under the top selector. If nothing matches, open
// tips are closed.
void MainViewController::displayPhoneTooltips()
{
    auto& tips = QNTooltips::shared();
    auto& bar = *screens->bottomSelector;
    const std::pair<SectionButton*, const char*> pages[] = {{bar.presetsButton(), "Presets"},
                                                            {bar.songButton(), "Song"},
                                                            {bar.looperButton(), "Looper"},
                                                            {bar.drumsButton(), "Drums"}};
    for (const auto& [button, set] : pages)
        if (selected(button)) return tips.displayTipsIfNecessary(set);
    if (selected(bar.studioButton())) return screens->studioPage.displayTipsIfNecessary();
    const auto* current = dynamic_cast<PageFrame*>(views->currentTop.getComponent());
    const auto* feedKill = screens->feedKill.get();
    // Having a parent is what counts as being on screen here, since the page may exist while
    // detached.
    if (feedKill && feedKill->getParentComponent() != nullptr) return feedKill->displayTipsIfNecessary();
    if (!current) return tips.closeTips();
    if (current->tag() >= toolsTag && current->tag() <= postFxTag) return current->displayTipsIfNecessary();
    tips.closeTips();
}

bool MainViewController::barButtonSelected(SectionButton* button, SectionButton* acousticButton) const
{
    return selected(button) || selected(acousticButton);
}

// Works as a precedence list like the phone's: the bar's buttons first, then the cabinet section,
// and last the position of the pedalboard.
void MainViewController::displayTabletTooltips()
{
    auto& tips = QNTooltips::shared();
    auto& bar = *screens->bottomSelector;
    auto& s = *screens;
    if (barButtonSelected(bar.presetsButton(), bar.presetsAcousticButton())) return tips.displayTipsIfNecessary("PresetsPad");
    if (barButtonSelected(bar.songButton(), bar.songAcousticButton())) return tips.displayTipsIfNecessary("SongPad");
    if (barButtonSelected(bar.looperButton(), bar.looperAcousticButton())) return tips.displayTipsIfNecessary("LooperPad");
    if (barButtonSelected(bar.toolsButton(), bar.toolsAcousticButton())) return tips.displayTipsIfNecessary("ToolsPad");
    if (selected(bar.adjustAcousticButton())) return tips.closeTips();
    // Drums opened over the studio page gets its own set; the studio page counts as open while it
    // has a parent.
    if (barButtonSelected(bar.drumsButton(), bar.drumsAcousticButton()))
        return tips.displayTipsIfNecessary(s.studioPage.getParentComponent() ? "DrumsStudioPad" : "DrumsPad");
    if (barButtonSelected(bar.studioButton(), bar.studioAcousticButton())) return s.studioPage.displayTipsIfNecessary();
    if (isCabSectionOpen() && s.cab) return s.cab->displayTipsIfNecessary();
    // The pedalboard's x tells which section is in view. placeTabletViews centres it at full
    // width, so at width 1024 the centre is 512 and x is 0; a negative x means it has moved left
    // for the post effects.
    if (s.stomp.getX() == 0) return tips.displayTipsIfNecessary("MainPad");
    if (s.stomp.getX() < 0) return tips.displayTipsIfNecessary("PostFxPad");
    if (productIsAcoustic()) tips.closeTips();
}

void MainViewController::menuPressed(juce::Button* button)
{
    // Reads and clears the flag in one step, so a hold swallows a single press.
    if (std::exchange(views->menuHeld, false)) return;
    if (auto* section = dynamic_cast<SectionButton*>(button)) section->setSelected(true);
    displayMenu();
}

void MainViewController::displayMenu()
{
    auto& menu = *screens->menu;
    if (!isPhone())
        if (auto* button = screens->bottomSelector->menuButton())
        {
            button->setSelected(true);
            // The button's bounds are relative to its parent, so they are converted to this view's
            // coordinates. This replaces the fixed frame given at setup with the button's present
            // place.
            menu.setPresentationFrame(getLocalArea(button->getParentComponent(), button->getBounds()));
        }
    menu.display();
}

void MainViewController::bottomSelectorNewsCirclePressed()
{
    screens->menu->displayNews();
}

void MainViewController::menuOpened()
{
    views->menu.setSelected(true);
    // helpPressed toggles, so it is called only when help is on; otherwise opening the menu would
    // switch the tooltips on.
    if (views->help.isSelected()) helpPressed();
}

void MainViewController::menuClosed()
{
    if (auto* button = isPhone() ? &views->menu : screens->bottomSelector->menuButton()) button->setSelected(false);
    // With the menu gone, the tips are chosen again for what lies beneath it.
    updateTooltips();
}

void MainViewController::menuDidUpdateNews(int count)
{
    // Both circles are kept current whatever the device. A count of 3 shows them with that number,
    // and 0 hides them.
    for (GlobalMenuNewsCircle* circle : {&views->news, &screens->bottomSelector->newsCircle()})
    {
        circle->setNumNews(count);
        circle->setVisible(count != 0);
    }
}
