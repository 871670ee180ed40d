/*
 * Ties the real-time track's item to the panel. rebuildFromNode finds the item and points the
 * listener at it; updateFxRecAlert turns two of its properties into the panel's flags and a fade.
 * Both run when the screen appears and on each selection or project notification while it is
 * shown, while a property change runs only the second. Button taps go to the studio manager, and
 * the panel waits for the item to change.
 */
#include "ui/studio/screens/mixer/VN4FxRecAlertHandlerController.h"

#include "daw/DawIdentifiers.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/strips/StudioRequests.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

VN4FxRecAlertHandlerController::VN4FxRecAlertHandlerController()
    : listener([this](const juce::Identifier& key) {
          if (key == IDs::recButton || key == IDs::fxButton) updateFxRecAlert();
      }),
      presence(*this, [this](bool shown) { shown ? viewWillAppear() : viewDidDisappear(); })
{
    alert.setAlpha(0.0f);
    alert.onFxPressed = [] {
        StudioRequests::withStudio([](StudioManager& studio) { studio.fxPressedForTrack(studio.realTimeAudioTrack()); });
    };
    alert.onRecPressed = [] {
        StudioRequests::withStudio([](StudioManager& studio) { studio.toggleArmForTrack(studio.realTimeAudioTrack()); });
    };
    addAndMakeVisible(alert);
}

void VN4FxRecAlertHandlerController::viewWillAppear()
{
    rebuildFromNode();
    updateFxRecAlert();
    const auto changed = [this](const Platform::Notification&) {
        rebuildFromNode();
        updateFxRecAlert();
    };
    whileShown.observe(names::Studio::audioTrackSelectedChanged, changed);
    whileShown.observe(names::Studio::projectLoaded, changed);
}

void VN4FxRecAlertHandlerController::viewDidDisappear()
{
    whileShown.removeAll();
}

void VN4FxRecAlertHandlerController::rebuildFromNode()
{
    auto* studio = StudioManager::shared();
    // Each early return keeps the former item and its listener, so the panel goes on following the
    // last track found.
    if (studio == nullptr || !studio->isProjectLoaded()) return;
    const auto found = StudioTrackNodes::item(studio->realTimeAudioTrack());
    if (!found.isValid()) return;
    item = found;
    listener.listenTo({item});
}

void VN4FxRecAlertHandlerController::updateFxRecAlert()
{
    if (!item.isValid()) return;
    // Only the value 1 counts as on; a missing property converts to 0 and reads as off.
    const bool fx = int(item.getProperty(IDs::fxButton)) == 1, rec = int(item.getProperty(IDs::recButton)) == 1;
    alert.setFxEnabled(fx);
    alert.setRecEnabled(rec);
    target = fx && rec ? 0.0f : 1.0f;
    // The fade starts from a later message, by which time the panel may be gone, hence the
    // SafePointer. The target alpha is copied now, so each call fades to its own value.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<VN4FxRecAlert>(&alert), to = target] {
        if (safe != nullptr)
            juce::Desktop::getInstance().getAnimator().animateComponent(safe, safe->getBounds(), to, fadeMs, false,
                                                                        1.0, 1.0);
    });
}

// The overlay itself takes no touch: only the panel does.
bool VN4FxRecAlertHandlerController::hitTest(int x, int y)
{
    // The alpha is the momentary one, so a panel still fading out goes on taking touches until it
    // reaches 0.
    return alert.getBounds().contains(x, y) && alert.getAlpha() > 0.0f;
}

void VN4FxRecAlertHandlerController::resized()
{
    alert.setCentrePosition(getLocalBounds().getCentre());
}
