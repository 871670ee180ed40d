// The main screen's navigation: the phone's sections under the top selector, the bar's pages (under the
// bar on phones, in popovers on tablets), the alerts of unavailable sections and the first calibration.
#include "app/core/AppManager.h"
#include "ui/kit/HostedPage.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/kit/ViewChildren.h"
#include "ui/main/root/MainViewControllerParts.h"
#include "ui/studio/manager/StudioManager.h"

#include <cmath>
#include <utility>
#include <initializer_list>

// displayTopSectionController changes currentTop only when its slide ends. A press accepted during
// the slide would still take the leaving page for the current one, so presses wait. With no page
// yet, the first selection is allowed.
bool MainViewController::topSelectorCanBePressed()
{
    return views->currentTop == nullptr || !isAnimating(*views->currentTop);
}

// The order must match the image names setupViewsiPhone gives the top selector. The same index
// means different pages per edition: 3 is the amp in the acoustic one and the cabinet in the
// other. The result is null for an index outside 0 to 4, or when the calibration or cabinet page
// was not made.
PageFrame* MainViewController::topSectionScreen(int index) const
{
    auto& s = *screens;
    if (productIsAcoustic())
    {
        PageFrame* const acoustic[] = {s.calibration.get(), &s.tools, &s.stomp, &s.amp, &s.postFx};
        return index >= 0 && index < 5 ? acoustic[index] : nullptr;
    }
    PageFrame* const other[] = {&s.tools, &s.stomp, &s.amp, s.cab.get(), &s.postFx};
    return index >= 0 && index < 5 ? other[index] : nullptr;
}

void MainViewController::topSelectorPressed(int index)
{
    QNTooltips::shared().closeTips();
    const int top = views->topSelector->getBottom();
    int height = getHeight() - top - int(bottomSelectorHeight());
    PageFrame* screen = topSectionScreen(index);
    if (!screen) return;
    if (productIsAcoustic())
    {
        // Calibration also takes the bar's strip. On a regular phone 667 high, the selector ends
        // at 44 + 48 = 92, so other pages get 667 - 92 - 58 = 517 and calibration gets 575.
        if (screen == screens->calibration.get()) height = getHeight() - top;
        const bool practice = screen == screens->calibration.get() || screen == &screens->tools;
        // The feedback killer's button fades out for calibration and tools and back in for the
        // rest, in the same time as the page slide.
        animateViews({fadeMove(views->feedKill, practice ? 0.0f : 1.0f)}, phoneSlideSeconds);
    }
    displayTopSectionController(*screen, height);
}

void MainViewController::displayTopSectionController(PageFrame& screen, int height)
{
    auto& v = *views;
    const int width = getWidth();
    const int top = v.topSelector->getBottom();
    auto* current = dynamic_cast<PageFrame*>(v.currentTop.getComponent());
    const juce::Component::SafePointer<MainViewController> self(this);
    // The first page has nothing to replace, so it is placed directly and becomes current at once,
    // without a slide.
    if (!current)
    {
        screen.setBounds(0, top, width, height);
        insertChildBelow(v.mainWrapper, screen, *v.topSelector);
        v.currentTop = &screen;
        updateTooltips();
        return;
    }
    // The new screen comes from the side its tag lies on, the old one leaves by the other.
    const bool fromRight = current->tag() < screen.tag();
    // Centres lie one and a half widths or minus half a width across, which puts the page just
    // outside the view. At width 375, entering from the right gives int(562.5) = 562 as the
    // centre, so the left edge starts at 375. Equal tags count as coming from the left.
    screen.setBounds(juce::Rectangle<int>(width, height)
                         .withCentre({int(std::trunc(fromRight ? 1.5 * width : -0.5 * width)), top + height / 2}));
    insertChildAbove(v.mainWrapper, screen, *v.topSelector);
    const int leaveX = int(std::trunc(fromRight ? -0.5 * width : 1.5 * width));
    if (productIsAcoustic()) v.mainWrapper.addAndMakeVisible(v.feedKill);
    // The completion runs after the slide, when this view or either page may have been deleted.
    // The safe pointers turn null in that case.
    const juce::Component::SafePointer<PageFrame> leaving(current), coming(&screen);
    animateViews({centreXMove(screen, width / 2), centreXMove(*current, leaveX)}, phoneSlideSeconds,
                 [self, leaving, coming] {
                     if (!self) return;
                     // Choosing the page already shown makes both pointers the same; removing it
                     // then would leave the area empty.
                     if (leaving && leaving.getComponent() != coming.getComponent())
                         self->views->mainWrapper.removeChildComponent(leaving);
                     self->views->currentTop = coming.getComponent();
                     self->updateTooltips();
                 });
}

// Refuses song, drums and studio while inter-app audio is connected, and shows the alert itself,
// so the caller only needs the result. Buttons that are not section buttons pass.
bool MainViewController::bottomSelectorCanBePressed(juce::Button& button)
{
    const auto* section = dynamic_cast<SectionButton*>(&button);
    const bool refused = section && (section->tag() == BottomSelectorViewController::songTag ||
                                     section->tag() == BottomSelectorViewController::drumsTag ||
                                     section->tag() == BottomSelectorViewController::studioTag);
    if (!refused || !core.isInterAppAudioConnected()) return true;
    presentAlert("Section not available", "This section is not available during Inter-App Audio sessions.");
    return false;
}

void MainViewController::bottomSelectorSectionPressedPhone(SectionButton& button)
{
    // The old page goes first in every case. A press that leaves its button deselected therefore
    // just closes the page and uncovers the top section.
    removePhonePage();
    QNTooltips::shared().closeTips();
    views->currentBottomButton = &button;
    if (button.isSelected()) runPageOperation(button.tag());
    updateTooltips();
}

// Unlike the phone's version, this runs the operation whatever the button's selected state:
// displayNavigationPopover ignores a page that is already up, and displayStudio toggles by itself.
void MainViewController::bottomSelectorSectionPressedPad(SectionButton& button)
{
    // The tag is tested first so that a press on another button does not use up the hold flag.
    if (button.tag() == BottomSelectorViewController::menuTag && std::exchange(views->menuHeld, false)) return;
    QNTooltips::shared().closeTips();
    views->currentBottomButton = &button;
    runPageOperation(button.tag());
    updateTooltips();
}

void MainViewController::runPageOperation(int tag)
{
    using Bar = BottomSelectorViewController;
    switch (tag)
    {
    case Bar::presetsTag: displayPresets(); break;
    case Bar::songTag: displaySong(); break;
    case Bar::looperTag: displayLooper(); break;
    case Bar::drumsTag: displayDrums(); break;
    case Bar::studioTag: displayStudio(); break;
    case Bar::toolsTag: displayTools(); break;
    case Bar::menuTag: displayMenu(); break;
    case Bar::calibrationTag: displayCalibration(); break;
    default: break;
    }
}

// Only detaches the page; it is not deleted and can be shown again. The pointer is cleared even if
// the page is already gone.
void MainViewController::removePhonePage()
{
    if (auto* page = views->currentBottom.getComponent()) views->mainWrapper.removeChildComponent(page);
    views->currentBottom = nullptr;
}

void MainViewController::displayPhonePage(juce::Component& page)
{
    // The bounds start at the top selector's upper edge and end at the bar, so the page covers the
    // selector too. They are worked out at each display, from the current size.
    page.setBounds(bottomSectionBounds());
    views->mainWrapper.addAndMakeVisible(page);
    views->currentBottom = &page;
}

void MainViewController::displayPresets()
{
    if (isPhone()) return displayPhonePage(screens->presets);
    displayStackPopover(screens->presetsPopover, screens->presets, screens->bottomSelector->presetsButton());
}

void MainViewController::displaySong()
{
    // Phones show the song's own navigation, while tablets put the bare song page into a popover
    // stack.
    if (isPhone()) return displayPhonePage(*screens->songNavigation);
    displayStackPopover(screens->songPopover, screens->song, screens->bottomSelector->songButton());
}

void MainViewController::displayLooper()
{
    if (isPhone()) return displayPhonePage(screens->looper);
    displayStackPopover(screens->looperPopover, screens->looper, screens->bottomSelector->looperButton());
}

void MainViewController::displayDrums()
{
    if (isPhone()) return displayPhonePage(screens->drums);
    // Drums goes into the popover without a stack, so it gets the page size instead of the
    // navigation size.
    displayNavigationPopover(screens->drums, screens->bottomSelector->drumsButton());
}

void MainViewController::displayTools()
{
    displayStackPopover(screens->toolsPopover, screens->tools, screens->bottomSelector->toolsButton());
}

void MainViewController::displayCalibration()
{
    // The calibration page is optional, and the stack below needs a real component to host.
    if (!screens->calibration) return;
    displayStackPopover(screens->calibrationPopover, *screens->calibration,
                        screens->bottomSelector->calibrationButton());
}

// The page's stack, made at its first display and kept, so that the page keeps its place between openings.
void MainViewController::displayStackPopover(std::unique_ptr<NavigationStack>& stack, juce::Component& root,
                                             SectionButton* button)
{
    if (!stack)
    {
        stack = std::make_unique<NavigationStack>(idiomOf(device));
        stack->push(std::make_unique<HostedPage>(root), false);
    }
    displayNavigationPopover(*stack, button);
}

// Leaves at most one of the five selected. The calibration and studio buttons are not in the list:
// opening calibration clears all five, and the studio button keeps its state.
void MainViewController::selectPopoverButtons(SectionButton* button)
{
    auto& bar = *screens->bottomSelector;
    for (SectionButton* each :
         {bar.presetsButton(), bar.toolsButton(), bar.songButton(), bar.looperButton(), bar.drumsButton()})
        if (each) each->setSelected(each == button);
}

void MainViewController::displayNavigationPopover(juce::Component& controller, SectionButton* button)
{
    // Showing the same content again would rebuild an open popover for nothing, and without a
    // button there is nothing to anchor it to.
    if (presentedController() == &controller || button == nullptr) return;
    selectPopoverButtons(button);
    const bool isStack = dynamic_cast<NavigationStack*>(&controller) != nullptr;
    // Plain assignment would build the new popover while the old one still existed; the reset
    // makes sure the old one is gone first.
    views->popover.reset();
    views->popover = std::make_unique<Popover>(*this, controller, *button,
                                               isStack ? navigationPopoverSize : pagePopoverSize);
    auto& popover = *views->popover;
    // The help button stays usable while the popover is open, so tooltips can be switched for its
    // page.
    popover.setPassthroughViews({&views->help});
    popover.shouldDismiss = [this] { return popoverShouldDismiss(); };
    popover.didDismiss = [this] { updateTooltips(); };
    // Brings the tooltips in front of the new popover without taking the keyboard focus.
    views->tooltips.toFront(false);
}

juce::Component* MainViewController::presentedController() const
{
    return popover() ? &popover()->content() : nullptr;
}

void MainViewController::closePopoverForController(juce::Component* controller)
{
    // Stacks not yet opened are null, and so is the presented controller when no popover is up.
    // Without the null test the two would match and a missing popover would be dismissed.
    if (controller == nullptr || presentedController() != controller) return;
    views->popover->dismiss();
    deselectedAssociatedButton(controller);
}

void MainViewController::closePopover()
{
    if (isPhone()) return;
    auto& s = *screens;
    // Every candidate is offered, and closePopoverForController acts only on the one being
    // presented. Phones have no popovers, so they return above.
    for (juce::Component* controller : std::initializer_list<juce::Component*>{
             s.presetsPopover.get(), s.toolsPopover.get(), s.songPopover.get(), s.looperPopover.get(), &s.drums,
             s.calibrationPopover.get()})
        closePopoverForController(controller);
}

void MainViewController::deselectedAssociatedButton(juce::Component* controller)
{
    auto& s = *screens;
    auto& bar = *s.bottomSelector;
    // Calibration has no entry, so closing it changes no button here. Entries for unopened stacks
    // are null and cannot match a real controller.
    const std::pair<juce::Component*, SectionButton*> buttons[] = {
        {s.presetsPopover.get(), bar.presetsButton()}, {s.toolsPopover.get(), bar.toolsButton()},
        {s.songPopover.get(), bar.songButton()},       {s.looperPopover.get(), bar.looperButton()},
        {&s.drums, bar.drumsButton()}};
    for (const auto& [page, button] : buttons)
        if (controller != nullptr && page == controller && button) button->setSelected(false);
}

// No dismissal by a press outside while a drag on the drums page, a freeze or a song import or export runs.
bool MainViewController::popoverShouldDismiss()
{
    if (screens->songScreen->importExportOperationInProgress()) return false;
    const auto* drums = screens->bottomSelector->drumsButton();
    if (drums && drums->isSelected() && screens->drumsScreen->userIsDragging()) return false;
    // The freeze check applies only when the drums button is not selected; with drums open, only a
    // drag or a song import or export holds the popover.
    if (!(drums && drums->isSelected()) && screens->studio->isFreeezing()) return false;
    // A dismissal by the user does not pass through closePopoverForController, so the button is
    // deselected here, while the content can still be looked up.
    deselectedAssociatedButton(presentedController());
    QNTooltips::shared().closeTips();
    return true;
}

void MainViewController::displayStudio()
{
    auto& s = *screens;
    if (isPhone())
    {
        s.studio->savePresetForTrack(s.studio->realTimeAudioTrack());
        return displayPhonePage(s.studioPage);
    }
    auto* button = s.bottomSelector->studioButton();
    // On tablets the studio is a toggle: the button's state is flipped first, and the new state
    // decides between opening and closing.
    button->setSelected(!button->isSelected());
    auto& v = *views;
    if (button->isSelected())
    {
        s.studio->savePresetForTrack(s.studio->realTimeAudioTrack());
        s.studioPage.setCentrePosition(getWidth() / 2, 359);
        v.mainWrapper.addAndMakeVisible(s.studioPage);
        // The three selectors share one place, so one is faded in and the others out.
        animateViews({fadeMove(v.projectSelector, 1.0f), fadeMove(v.ampSelector, 0.0f), fadeMove(v.cabSelector, 0.0f)},
                     sectionSlideSeconds);
        return;
    }
    v.mainWrapper.removeChildComponent(&s.studioPage);
    // Closing brings back the selector of the section beneath: the cabinet's if that section is
    // open, else the amp's. The cast gives both branches a common type.
    animateViews({fadeMove(v.projectSelector, 0.0f),
                  fadeMove(isCabSectionOpen() ? static_cast<juce::Component&>(v.cabSelector) : v.ampSelector, 1.0f)},
                 sectionSlideSeconds);
}

bool MainViewController::looperIsDisabled()
{
    return screens->studio->isPlaying() || screens->studio->isRecording();
}

void MainViewController::presentAlert(const char* title, const char* message)
{
    QNUEAlertController::presentAlertControllerWithTitle(title, message,
                                                         {QNUEAlertAction::actionWithTitle("Ok", 1)});
}

// The core keeps no input calibration yet: the acoustic edition offers the first one at every start.
void MainViewController::displayInitialCalibration()
{
    // The flag limits this to once per controller. Phones only set it, because setupViewsiPhone
    // already selects index 0, which is calibration in the acoustic edition.
    if (views->initialCalibrationDisplayed) return;
    if (!isPhone())
    {
        views->currentBottomButton = screens->bottomSelector->calibrationButton();
        displayCalibration();
    }
    views->initialCalibrationDisplayed = true;
}

void MainViewController::calibrationCompleteNotificationObserver()
{
    if (!isPhone()) return closePopover();
    // Both indices lead to the amp page, which lies one place later in the acoustic order because
    // calibration comes first.
    views->topSelector->selectIndex(productIsAcoustic() ? 3 : 2);
}
