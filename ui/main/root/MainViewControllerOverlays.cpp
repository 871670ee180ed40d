// The interruptions of whatever is open: a MIDI learn (its panel over the screen) and a freeze of tracks
// (the progress panel). On a tablet the popover or menu on top is closed first and, after, reopened where it
// can be.
#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/main/root/MainViewControllerParts.h"
#include "ui/studio/manager/StudioManager.h"

namespace names = Platform::Notifications;

void MainViewController::closeCurrentPopoverBeforeMidiLearn()
{
    auto& s = *screens;
    juce::Component* top = this;
    if (s.menu->isShown())
        top = &s.menu->view();
    else if (auto* presented = presentedController())
        top = presented;
    views->lastBeforeLearn = top;
    if (top == &s.menu->view())
        s.menu->close();
    else if (top == s.looperPopover.get() || top == &s.drums || top == s.presetsPopover.get() ||
             top == s.toolsPopover.get() || top == s.songPopover.get())
        closePopover();
}

void MainViewController::openLastPopoverAfterMidiLearn()
{
    if (isPhone()) return;
    auto& s = *screens;
    auto* last = views->lastBeforeLearn.getComponent();
    auto* button = views->currentBottomButton.getComponent();
    if (last == nullptr) return;
    if (last == &s.menu->view()) return menuPressed(button);
    if (last != s.looperPopover.get() && last != &s.drums) return;
    if (button) button->setSelected(true);
    if (last == &s.drums)
        displayDrums();
    else
        displayLooper();
}

void MainViewController::midiGuiLearnStartedObserver()
{
    auto& s = *screens;
    if (s.learn) return;
    if (!isPhone()) closeCurrentPopoverBeforeMidiLearn();
    s.learn = std::make_unique<MidiLiveAssociation>(core.midiManager());
    s.learn->setBounds(getLocalBounds());
    addAndMakeVisible(*s.learn);
    if (s.live->isShown())
    {
        s.learn->mpNotificationView().setTransform(transformForLivePanel());
    }
}

void MainViewController::midiGuiLearnSuccessObserver()
{
    if (!screens->learn) return;
    screens->learn->hideTimed();
    views->learnComplete.start(learnCompleteDelayMs, [this] { delayedSettingLearnComplete(); });
    openLastPopoverAfterMidiLearn();
}

void MainViewController::midiGuiLearnCanceledObserver()
{
    screens->learn.reset();
    openLastPopoverAfterMidiLearn();
}

void MainViewController::delayedSettingLearnComplete()
{
    core.midiManager().midiSettingLearnComplete();
    screens->learn.reset();
    Platform::NotificationCenter::shared().post(names::Midi::settingLearnComplete);
}

void MainViewController::freezeStartedNotificationObserver()
{
    if (!isPhone()) closeCurrentPopoverBeforeMidiLearn();
    ModalOptimizingPanel::displayWithBar("Optimizing tracks", [] {
        const auto* studio = StudioManager::shared();
        return studio ? double(studio->freezeProgress()) : 0.0;
    });
}

// The end of a freeze may be told on the thread that rendered it: the work goes to the main thread.
void MainViewController::freezeEndedNotificationObserver()
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread()) return freezeEnded();
    juce::MessageManager::callAsync([self = views->self] {
        if (self) self->freezeEnded();
    });
}

void MainViewController::freezeEnded()
{
    ModalOptimizingPanel::close();
    if (!isPhone()) openLastPopoverAfterMidiLearn();
}
