/*
 * Keeps the tracks' preferred input channels in step with the audio layer's input channel map, and
 * tells the user when a multi-input interface comes or goes. On a project load the values flow
 * from the tracks into the map; on a route change they flow from the map into the tracks. The
 * route change then compares the previous and current input ports and, from the mode and the input
 * count, chooses which of two kept alerts to take down or present.
 */
#include "ui/studio/manager/StudioManager.h"

#include "app/core/ChannelMappingDelegate.h"
#include "app/core/SettingsDelegate.h"
#include "controllers/VNQNPeripherals.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioRouteAlert.h"
#include "ui/studio/manager/StudioTrackNodes.h"

#include <vector>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace
{
int graphInputChannels()
{
    return QN::DAW::Engine::getInstance()->getGraph()->getTotalNumInputChannels();
}

// Each existing audio track whose channel-map slot lies in 0 to slots - 1, with that slot.
template <typename Visit> void forEachMappedTrack(int slots, Visit&& visit)
{
    // The track's own audioTrackIndex property gives the slot, not its position in the list, which
    // is ignored here.
    StudioTrackNodes::forEachAudioTrack(
        [slots, &visit](int, const QN::DAW::ProjectItem& track)
        {
            const int slot = track.getProperty(IDs::audioTrackIndex);
            if (slot >= 0 && slot < slots) visit(track, slot);
        });
}

// Both parts must match: two interfaces of the same port type differ only by name.
bool samePort(const Platform::AudioPort& a, const Platform::AudioPort& b)
{
    return a.portType == b.portType && a.portName == b.portName;
}

// The follow-up is not lost when there is nothing to dismiss: it then runs at once. Otherwise it
// is handed to dismiss, so that a new alert can follow the old one.
void dismissIfOnScreen(std::shared_ptr<StudioRouteAlert>& alert, const std::function<void()>& then = {})
{
    if (alert != nullptr && alert->isOnScreen())
        alert->dismiss(then);
    else if (then)
        then();
}
} // namespace

void StudioManager::applyInputChannelsMapping()
{
    const int slots = graphInputChannels();
    if (slots <= 0) return;
    // Slots no track names keep the channel the audio layer gives them now (their own number before it
    // has a map).
    std::vector<int> map(static_cast<size_t>(slots));
    const int* current = links.channelMapping->getInputChannelMap();
    for (int k = 0; k < slots; ++k)
        map[size_t(k)] = current != nullptr ? current[k] : k;
    // Tracks overwrite their slots. With four slots and no map yet, the start is 0, 1, 2, 3; a
    // track with slot 2 and preferred channel 0 makes it 0, 1, 0, 3. If two tracks name one slot,
    // the later one visited wins.
    forEachMappedTrack(slots, [&map](const QN::DAW::ProjectItem& track, int slot)
                       { map[size_t(slot)] = track.getProperty(IDs::preferredInputChannel); });
    links.channelMapping->setInputChannelMap(map.data());
    // The map is read back so that the tracks hold what the audio layer reports, not what was
    // asked for.
    const int* applied = links.channelMapping->getInputChannelMap();
    if (applied == nullptr) return;
    forEachMappedTrack(slots, [applied](QN::DAW::ProjectItem track, int slot)
                       { track.setProperty(IDs::preferredInputChannel, applied[slot], false); });
}

void StudioManager::audioRouteDidChange()
{
    if (const int* map = links.channelMapping->getInputChannelMap())
    {
        // The smaller count bounds the loop, so it runs past neither the graph's inputs nor the
        // tracks.
        const int covered = std::min(graphInputChannels(), StudioTrackNodes::count());
        for (int j = 0; j < covered; ++j)
            StudioTrackNodes::item(j).setProperty(IDs::preferredInputChannel, map[j], false);
    }
    Platform::NotificationCenter::shared().post(names::Studio::engineChannelMapChanged);

    const auto previous = links.settings->getPreviousInputRoutePortDescription();
    const auto current = links.settings->getCurrentInputRoutePortDescription();
    // Input from another app ends multi-input mode, and no alert is shown or taken down.
    if (links.settings->isAudiobusConnected() || links.settings->isInterAppAudioConnected())
    {
        links.settings->setIsMultiInputMode(false);
        return;
    }
    // A route change that leaves the input port as it was must not disturb the alerts.
    if (samePort(previous, current)) return;
    const int inputs = links.settings->getInputChannelCount();
    if (isMultiInputMode())
    {
        if (inputs == 1 && previous.portType == "USBAudio")
        {
            // The mode is off before the alert says so.
            links.settings->setIsMultiInputMode(false);
            dismissIfOnScreen(multiInputAlert, [this] { presentSingleInputInterfaceAlertController(); });
        }
        else
        {
            dismissIfOnScreen(multiInputAlert);
            dismissIfOnScreen(singleInputAlert);
        }
    }
    else if (inputs < 2)
    {
        dismissIfOnScreen(multiInputAlert);
        dismissIfOnScreen(singleInputAlert);
    }
    else
    {
        // Two or more inputs on a new port while in single-input mode: offer to switch.
        dismissIfOnScreen(singleInputAlert, [this] { presentMultiInputInterfaceAlertController(); });
    }
}

void StudioManager::presentMultiInputInterfaceAlertController()
{
    if (!VNQNPeripherals::peripheralIsEligibleForMultiRoute()) return;
    // The alert is built once and presented again later; just its title changes with the port.
    if (multiInputAlert == nullptr)
        multiInputAlert = std::make_shared<StudioRouteAlert>(
            "Multi Input Audio Interface available. Do you want to enable multi track recording?",
            std::vector<QNUEAlertAction>{
                QNUEAlertAction::actionWithTitle("Cancel", 1),
                QNUEAlertAction::actionWithTitle("Enable", 0,
                                                 [this] { links.settings->setIsMultiInputMode(true); })});
    multiInputAlert->setTitle(links.settings->getCurrentInputRoutePortDescription().portName +
                              " has been connected");
    multiInputAlert->present();
}

void StudioManager::presentSingleInputInterfaceAlertController()
{
    if (singleInputAlert == nullptr)
        singleInputAlert = std::make_shared<StudioRouteAlert>(
            "Multi track recording has been disabled",
            std::vector<QNUEAlertAction>{QNUEAlertAction::actionWithTitle("Close", 1)});
    // The title names the previous port, since the current one is already its replacement.
    singleInputAlert->setTitle(links.settings->getPreviousInputRoutePortDescription().portName +
                               " is not available");
    singleInputAlert->present();
}
