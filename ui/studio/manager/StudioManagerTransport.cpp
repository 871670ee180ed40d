// The studio manager's transport controls: play, stop, record with its pre-roll, rewind, the loop and punch
// locators, the tempo, and the remote play, record and rewind triggers.
#include "app/core/AudiobusTriggersDelegate.h"
#include "app/core/SettingsDelegate.h"
#include "daw/DawIdentifiers.h"
#include "daw/Transport.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tools/MetronomeManager.h"
#include "tools/looper/LooperManager.h"
#include "ui/studio/manager/CurrentProject.h"
#include "ui/studio/manager/StudioManager.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace
{
const juce::Identifier loopActive{"loopActive"};

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}
} // namespace

void StudioManager::reportTriggers() const
{
    if (links.triggers == nullptr) return;
    links.triggers->updateRecordTrigger(isRecording());
    links.triggers->updatePlaybackTrigger(isPlaying());
}

bool StudioManager::remoteTriggersBlocked() const
{
    return isFreeezing() || (links.looper != nullptr && links.looper->isActive());
}

void StudioManager::play()
{
    if (anyTracksNeedFreeze())
        freezeEditedTracks();
    else
    {
        disableAutoScroll(false);
        current.positionAtPlay = engineTransport().getSamplePosition();
        engineTransport().play();
        post(names::Studio::transportStateDidChange);
    }
    reportTriggers();
}

void StudioManager::stop()
{
    auto& transport = engineTransport();
    if (transport.isRecording()) transport.toggleRecording();
    transport.stop();
    transport.setPreRoll(0);
    post(names::Studio::transportStateDidChange);
    reportTriggers();
}

void StudioManager::record()
{
    auto& transport = engineTransport();
    if (anyTracksNeedFreeze())
        freezeEditedTracks();
    else
    {
        const bool fromStop = !transport.isRecording() && !transport.isPlaying();
        if (fromStop && links.settings != nullptr && links.settings->getPrerollEnabled())
            transport.setPreRoll(int32_t(transport.beatsToSamples(preRollBeats)));
        disableAutoScroll(false);
        transport.toggleRecording();
        // Disarmed while stopped: the count-in would otherwise hold up the next playback.
        if (!transport.isRecording() && !transport.isPlaying()) transport.setPreRoll(0);
        post(names::Studio::transportStateDidChange);
    }
    reportTriggers();
}

void StudioManager::rewind()
{
    auto& transport = engineTransport();
    if (transport.isLooping())
        transport.rewind();
    else
    {
        auto& atPlay = current.positionAtPlay;
        if (float(atPlay) + 0.25f * getProjectSampleRate() > float(transport.getSamplePosition())) atPlay = 0;
        transport.setPosition(atPlay);
    }
    post(names::Studio::rewindTriggered);
}

bool StudioManager::isPlaying() const
{
    return engineTransport().isPlaying();
}

bool StudioManager::isRecording() const
{
    return engineTransport().isRecording();
}

bool StudioManager::isLooping() const
{
    return engineTransport().isLooping();
}

bool StudioManager::isPunchEnabled() const
{
    return engineTransport().isPunchEnabled();
}

int32_t StudioManager::getPosition() const
{
    return int32_t(engineTransport().getSamplePosition());
}

void StudioManager::setPosition(int32_t sample)
{
    engineTransport().setPosition(sample);
}

double StudioManager::getPositionInBeats() const
{
    return engineTransport().getPositionInBeats();
}

void StudioManager::setPositionInBeats(float beats)
{
    engineTransport().setPosition(int64_t(engineTransport().beatsToSamples(beats)));
}

float StudioManager::getBpm() const
{
    return engineTransport().getBpm();
}

void StudioManager::setBpm(float bpm)
{
    engineTransport().setBpm(bpm);
    storeInPlaylist(IDs::playlistBpm, double(bpm));
}

float StudioManager::getProjectSampleRate() const
{
    return float(engineTransport().getSampleRate());
}

float StudioManager::getLoopStart() const
{
    return float(engineTransport().getLeftLocatorBeats());
}

float StudioManager::getLoopEnd() const
{
    return float(engineTransport().getRightLocatorBeats());
}

void StudioManager::setLoopStart(float beats)
{
    engineTransport().setLeftLocatorBeats(beats);
    storeInPlaylist(IDs::loopStart, double(getSampleByBeat(beats)));
    post(names::Studio::loopChanged);
}

// A loop end moved before the play head of a looping playback sends it back to the loop start.
void StudioManager::setLoopEnd(float beats)
{
    engineTransport().setRightLocatorBeats(beats);
    storeInPlaylist(IDs::loopEnd, double(getSampleByBeat(beats)));
    post(names::Studio::loopChanged);
    if (isLooping() && isPlaying() && getPositionInBeats() > double(beats)) rewind();
}

// Looping switched on during playback past the loop start jumps to the loop start.
void StudioManager::setLoopEnabled(bool on)
{
    engineTransport().setLooping(on);
    storeInPlaylist(loopActive, on);
    post(names::Studio::loopChanged);
    if (on && isPlaying() && getPositionInBeats() > double(getLoopStart())) rewind();
}

void StudioManager::setPunchEnabled(bool on)
{
    engineTransport().setPunchEnabled(on);
    post(names::Studio::loopChanged);
}

float StudioManager::getRecordStartSample() const
{
    return float(engineTransport().getRecordStart());
}

// The project's tempo goes to the transport before its locators are converted, so that they land on the
// samples the project stored; the metronome then takes it too (and hands it on to the rest of the
// application).
void StudioManager::updateTransportSettings()
{
    auto& transport = engineTransport();
    const auto playlist = currentPlaylist();
    if (!playlist.isValid()) return;
    transport.stop();
    const auto bpm = float(playlist.getProperty(IDs::playlistBpm));
    if (bpm > 0.0f) transport.setBpm(bpm);
    setLoopEnabled(bool(playlist.getProperty(loopActive)));
    setLoopStart(getBeatBySample(float(playlist.getProperty(IDs::loopStart))));
    setLoopEnd(getBeatBySample(float(playlist.getProperty(IDs::loopEnd))));
    setPosition(isLooping() ? int32_t(playlist.getProperty(IDs::loopStart)) : 0);
    current.positionAtPlay = transport.getSamplePosition();
    current.projectDuration = float(juce::int64(playlist.getProperty(IDs::projectLength))) / 10.0f;
    if (links.metronome != nullptr && bpm > 0.0f) links.metronome->setTempo(bpm);
}

void StudioManager::bpmChangedNotificationObserver()
{
    setBpm(getBpm());
}

void StudioManager::midiSettingStudioPlayTriggerObserver()
{
    if (remoteTriggersBlocked()) return;
    if (isPlaying())
        stop();
    else
        play();
}

// From stop the trigger arms recording and starts playing.
void StudioManager::midiSettingStudioRecordTriggerObserver()
{
    if (remoteTriggersBlocked() || isLooping()) return;
    record();
    if (isRecording() && !isPlaying()) play();
}

void StudioManager::midiSettingStudioRewindTriggerObserver()
{
    if (remoteTriggersBlocked() || isRecording()) return;
    rewind();
}

// The tempo set elsewhere in the application, and the remote triggers of learned MIDI controls and of the
// inter-app audio host.
Platform::ScopedObservers StudioManager::observeTransportNotifications()
{
    Platform::ScopedObservers observers;
    observers.observe(names::Core::bpmChanged, this, &StudioManager::bpmChangedNotificationObserver);
    observers.observe(names::Midi::studioPlayTrigger, this,
                      &StudioManager::midiSettingStudioPlayTriggerObserver);
    observers.observe(names::Midi::studioRecordTrigger, this,
                      &StudioManager::midiSettingStudioRecordTriggerObserver);
    observers.observe(names::Midi::studioRewindTrigger, this,
                      &StudioManager::midiSettingStudioRewindTriggerObserver);
    return observers;
}
