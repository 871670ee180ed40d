/*
 * Keeps the tracks' arm, effect, real-time and solo-mute properties consistent as the user
 * selects, arms and solos tracks. Single-input mode ties selection to arming, with one armed
 * track; multi-input mode lets tracks be armed independently. Both paths go through
 * loadFxForTrack, which either starts freezing the previous real-time track or loads the new
 * track's preset at once. Only in the second case do the callers settle the other tracks' states
 * straight away. The state lives in the project items, so the real-time track is found by its flag
 * each time.
 */
#include "ui/studio/manager/StudioManager.h"

#include "app/core/SettingsDelegate.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/studio/AudioTrackNode.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tools/songplayer/SongPlayerManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"

#include <algorithm>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using QN::DAW::ProjectItem;
using StudioTrackNodes::forEachAudioTrack;
using StudioTrackNodes::fxFrozen;
using StudioTrackNodes::fxLive;
using StudioTrackNodes::fxOff;

namespace
{
int fxStateOf(const ProjectItem& track)
{
    return int(track.getProperty(IDs::fxButton));
}

bool flag(const ProjectItem& track, const juce::Identifier& key)
{
    return bool(track.getProperty(key));
}

// The item is taken by value so that callers holding a const reference can write; the copy must
// refer to the same project data for the change to last.
void write(ProjectItem track, const juce::Identifier& key, const juce::var& value)
{
    track.setProperty(key, value, false);
}

// Frozen effects become live; others stay.
void makeFrozenLive(const ProjectItem& track)
{
    if (fxStateOf(track) == fxFrozen) write(track, IDs::fxButton, fxLive);
}

// Live effects become frozen; others stay.
void freezeLive(const ProjectItem& track)
{
    if (fxStateOf(track) == fxLive) write(track, IDs::fxButton, fxFrozen);
}

// Arms the real-time track and disarms every other, which `other` then changes further.
template <typename Other> void armRealTimeOnly(int realTime, Other&& other)
{
    // The arm flag is written before `other` runs, so `other` sees a track already disarmed.
    forEachAudioTrack(
        [realTime, &other](int j, const ProjectItem& track)
        {
            write(track, IDs::recButton, j == realTime);
            if (j != realTime) other(track);
        });
}

void postTrackIndex(Platform::NotificationName name, int index)
{
    Platform::NotificationCenter::shared().post(
        name, Platform::NotificationInfo().set(names::SongPlayer::trackIndex, int64_t(index)));
}
} // namespace

// Without settings the manager counts as being in single-input mode.
bool StudioManager::isMultiInputMode() const
{
    return links.settings != nullptr && links.settings->getIsMultiInputMode();
}

// Not a pure query: if no track is marked, it marks the first one. With several marked, the lowest
// index wins. It returns 0 even when there are no tracks, so callers must check that the item is
// valid.
int StudioManager::realTimeAudioTrack()
{
    const auto tracks = StudioTrackNodes::audioTrackItems();
    const auto marked = std::find_if(tracks.begin(), tracks.end(),
                                     [](const ProjectItem& track) { return flag(track, IDs::isRealTime); });
    if (marked != tracks.end()) return int(marked - tracks.begin());
    forEachAudioTrack([](int j, const ProjectItem& track) { write(track, IDs::isRealTime, j == 0); });
    return 0;
}

void StudioManager::setRealTimeAudioTrack(int index)
{
    // Choosing the current track again changes no state; listeners are still told.
    if (index == realTimeAudioTrack())
        postTrackIndex(names::Studio::audioTrackSelectedChanged, index);
    else
        proceedWithAudioTrackSelection(index);
}

void StudioManager::proceedWithAudioTrackSelection(int index)
{
    if (isMultiInputMode())
    {
        // Set before loadFxForTrack, which may start a freeze;
        // updateRecAndFxStateForMultiChannelMode reads it to mark the chosen track.
        trackAfterFreeze = index;
        bool started = false;
        if (const auto track = StudioTrackNodes::item(index); track.isValid())
        {
            makeFrozenLive(track);
            // The load must come before the real-time mark, because it looks up the previous track
            // by that mark. Going from track 2 to track 0, an early mark would make
            // realTimeAudioTrack return 0, and track 2 would not be frozen.
            started = loadFxForTrack(index);
            write(track, IDs::isRealTime, true);
        }
        // If a freeze has started, the other tracks keep their marks and effect states for now.
        if (!started)
            forEachAudioTrack(
                [index](int j, const ProjectItem& other)
                {
                    if (j == index) return;
                    write(other, IDs::isRealTime, false);
                    freezeLive(other);
                });
        postTrackIndex(names::Studio::audioTrackSelectedChanged, index);
    }
    else
    {
        toggleArmForTrack(index);
    }
    // This notification counts from one, the other from zero: track 0 is posted here as 1.
    postTrackIndex(names::Studio::trackSelectedChanged, index + 1);
}

void StudioManager::toggleArmForTrack(int index)
{
    if (QN::DAW::Engine::getInstance()->getTransport()->isPlaying()) return;
    const auto track = StudioTrackNodes::item(index);
    const bool armed = track.isValid() && flag(track, IDs::recButton);
    // In multi-input mode this is a true toggle. In single-input mode an armed track stays armed,
    // and loses its arm when another track takes over.
    if (isMultiInputMode())
    {
        if (track.isValid()) write(track, IDs::recButton, !armed);
    }
    else if (!armed)
    {
        proceedWithArmForTrack(index);
    }
}

void StudioManager::proceedWithArmForTrack(int index)
{
    if (const auto track = StudioTrackNodes::item(index); track.isValid())
    {
        makeFrozenLive(track);
        write(track, IDs::recButton, true);
        // As in the selection above, the effects are loaded while the old real-time mark still
        // stands.
        const bool started = loadFxForTrack(index);
        forEachAudioTrack([index](int j, const ProjectItem& each)
                          { write(each, IDs::isRealTime, j == index); });
        // The mark has moved by now, so this call arms the new track and disarms the rest.
        if (!started) updateRecAndFxStateForSingleChannelMode();
    }
    postTrackIndex(names::Studio::audioTrackSelectedChanged, index);
}

// Returns true if a freeze of the previous track was started, in which case the preset is not
// loaded here; false if the preset was loaded or there is no previous track.
bool StudioManager::loadFxForTrack(int index)
{
    const int previous = realTimeAudioTrack();
    const auto previousTrack = StudioTrackNodes::item(previous);
    if (!previousTrack.isValid()) return false;
    // Single-input mode tries the freeze whatever the effect state; multi-input mode does so only
    // for live effects.
    const bool freezePrevious = !isMultiInputMode() || fxStateOf(previousTrack) == fxLive;
    if (freezePrevious && freezeTrack(previous)) return true;
    // The audio tracks are set to bouncing just while the preset is swapped.
    muteAudioTracks(true);
    loadPresetForTrack(index);
    muteAudioTracks(false);
    return false;
}

void StudioManager::updateRecAndFxStateForSingleChannelMode()
{
    armRealTimeOnly(realTimeAudioTrack(),
                    [](const ProjectItem& track)
                    {
                        write(track, IDs::isRealTime, false);
                        freezeLive(track);
                    });
}

// Arm flags are left alone, since several tracks may be armed in this mode.
void StudioManager::updateRecAndFxStateForMultiChannelMode()
{
    const int selected = trackAfterFreeze;
    forEachAudioTrack([selected](int j, const ProjectItem& track)
                      { write(track, IDs::isRealTime, j == selected); });
}

void StudioManager::fxPressedForTrack(int index)
{
    const auto track = StudioTrackNodes::item(index);
    if (!track.isValid()) return;
    // Live and frozen effects both go off on a press; the branches below choose the state for
    // turning on again.
    if (fxStateOf(track) != fxOff)
    {
        write(track, IDs::fxButton, fxOff);
    }
    else if (isMultiInputMode())
    {
        // Written before the selection, because selecting the track that is already real-time only
        // posts a notification.
        write(track, IDs::fxButton, fxLive);
        setRealTimeAudioTrack(index);
    }
    else
    {
        write(track, IDs::fxButton, index == realTimeAudioTrack() ? fxLive : fxFrozen);
    }
}

// With tracks 0, 2 and 3 armed and track 2 real-time, only track 2 stays armed. The real-time
// track keeps its effect state; the others end up off or frozen.
void StudioManager::convertProjectFromMultiToSignleChannel()
{
    armRealTimeOnly(realTimeAudioTrack(), [](const ProjectItem& track)
                    { write(track, IDs::fxButton, fxStateOf(track) == fxOff ? fxOff : fxFrozen); });
}

void StudioManager::multiInputModeChangedNotification(const Platform::Notification&)
{
    // Switching to multi-input mode needs no conversion.
    if (isProjectLoaded() && !isMultiInputMode()) convertProjectFromMultiToSignleChannel();
}

void StudioManager::soloButtonPressed()
{
    auto* engine = QN::DAW::Engine::getInstance();
    bool solo = false;
    // A full pass comes first, because whether a node is muted depends on a solo anywhere, even on
    // a later node. With the second of three soloed, the first and third are muted; once no solo
    // is left, every mute is cleared.
    for (int n = 0; n < engine->getNodeCount(); ++n)
        solo = solo || flag(engine->getNode(n)->getItem(), IDs::soloButton);
    for (int n = 0; n < engine->getNodeCount(); ++n)
    {
        const auto& item = engine->getNode(n)->getItem();
        write(item, IDs::mutedBySolo, solo && !flag(item, IDs::soloButton));
    }
}

void StudioManager::muteAudioTracks(bool on)
{
    for (auto* track : StudioTrackNodes::audioTrackNodes())
        track->setBouncing(on);
}

// The indices come out in track order, counted from zero.
std::vector<int> StudioManager::getArmedTracks()
{
    std::vector<int> armed;
    forEachAudioTrack(
        [&armed](int j, const ProjectItem& track)
        {
            if (flag(track, IDs::recButton)) armed.push_back(j);
        });
    return armed;
}

bool StudioManager::trackHasData(int index)
{
    const auto track = StudioTrackNodes::item(index);
    for (int c = 0; c < track.getNumChildren(); ++c)
        if (track.getChild(c).hasType(IDs::AUDIOCLIP)) return true;
    return false;
}

void StudioManager::setPropertyOnAudioTracks(const juce::Identifier& key, bool value)
{
    if (!isProjectLoaded()) return;
    forEachAudioTrack([&key, value](int, const ProjectItem& track) { write(track, key, value); });
}

void StudioManager::noFeedbackSettingNotificationObserver()
{
    setPropertyOnAudioTracks(IDs::invertInputPhase,
                             links.settings != nullptr && links.settings->isNoFeedbackModeRunning());
}

void StudioManager::monitorSettingNotificationObserver()
{
    const auto* settings = links.settings;
    // A playing demo song turns monitoring on whatever the settings say.
    const bool songPlays = links.demoPlayer != nullptr && links.demoPlayer->isPlaying();
    setPropertyOnAudioTracks(IDs::monitorButton,
                             songPlays || (settings != nullptr && settings->isBuiltinMonitoringRunning()));
}

void StudioManager::monitorDuringPlaybakSettingNotificationObserver()
{
    setPropertyOnAudioTracks(IDs::monitorDuringPlayback,
                             links.settings != nullptr && links.settings->getMonitorDuringPlayback());
}

void StudioManager::updateDspWrappers()
{
    // Nodes of another type are skipped.
    for (auto* node : StudioTrackNodes::audioTrackNodes())
        if (auto* track = dynamic_cast<AudioTrackNode*>(node)) track->setProcessWrapper(links.processWrapper);
}

// The handlers are bound to this manager, so the returned observers must not outlive it.
Platform::ScopedObservers StudioManager::observeTrackNotifications()
{
    Platform::ScopedObservers observers;
    observers.observe(names::Engine::noFeedbackSettingChanged, this,
                      &StudioManager::noFeedbackSettingNotificationObserver);
    observers.observe(names::Engine::monitorSettingChanged, this,
                      &StudioManager::monitorSettingNotificationObserver);
    observers.observe(names::Core::monitorDuringPlaybackSettingChanged, this,
                      &StudioManager::monitorDuringPlaybakSettingNotificationObserver);
    observers.observe(names::SongPlayer::copySongFromPlayer, this,
                      &StudioManager::copySongFromPlayerNotificationObserver);
    observers.observe(names::Core::multiInputModeChanged, this,
                      &StudioManager::multiInputModeChangedNotification);
    observers.observe(names::Export::freezeEnd, this, &StudioManager::freezeDidEndNotification);
    observers.observe(names::Studio::projectLoaded, this, &StudioManager::applyInputChannelsMapping);
    observers.observe(names::Engine::routeChanged, this, &StudioManager::audioRouteDidChange);
    return observers;
}
