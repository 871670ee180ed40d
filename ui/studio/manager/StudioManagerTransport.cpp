// The studio manager's transport controls: play, stop, record with its pre-roll, rewind, the loop and punch
// locators, the tempo, and the remote play, record and rewind triggers.
#include "app/core/AppManager.h"
#include "app/core/AudiobusTriggersDelegate.h"
#include "app/core/SettingsDelegate.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "platform/NotificationCenter.h"
#include "tools/MetronomeManager.h"
#include "tools/looper/LooperManager.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioNotifications.h"
#include "ui/studio/manager/StudioPlaylist.h"

namespace IDs = QN::DAW::IDs;

namespace
{
const juce::Identifier loopActive{"loopActive"};

QN::DAW::Transport* transport()
{
    return QN::DAW::Engine::getInstance()->getTransport();
}

void post(const char* name)
{
    Platform::NotificationCenter::shared().post(name);
}

// The inter-app audio host's trigger lights follow the transport.
void reportTriggers(const StudioManager& manager)
{
    auto* triggers = manager.audiobusTriggersDelegate();
    if (triggers == nullptr) return;
    triggers->updateRecordTrigger(manager.isRecording());
    triggers->updatePlaybackTrigger(manager.isPlaying());
}

// Remote triggers wait while a freeze renders and while the looper has the audio.
bool remoteTriggersBlocked(const StudioManager& manager)
{
    return manager.isFreeezing() ||
           (manager.looperManager() != nullptr && manager.looperManager()->isActive());
}
} // namespace

void StudioManager::play()
{
    auto* t = transport();
    if (anyTracksNeedFreeze())
        freezeEditedTracks();
    else if (t != nullptr)
    {
        disableAutoScroll(false);
        positionAtPlay = t->getSamplePosition();
        t->play();
        post(StudioNotifications::transportStateDidChange);
    }
    reportTriggers(*this);
}

void StudioManager::stop()
{
    if (auto* t = transport())
    {
        if (t->isRecording()) t->toggleRecording();
        t->stop();
        t->setPreRoll(0);
    }
    post(StudioNotifications::transportStateDidChange);
    reportTriggers(*this);
}

void StudioManager::record()
{
    auto* t = transport();
    if (anyTracksNeedFreeze())
        freezeEditedTracks();
    else if (t != nullptr)
    {
        const bool fromStop = !t->isRecording() && !t->isPlaying();
        if (fromStop && settings != nullptr && settings->getPrerollEnabled())
            t->setPreRoll(int32_t(t->beatsToSamples(preRollBeats)));
        disableAutoScroll(false);
        t->toggleRecording();
        // Disarmed while stopped: the count-in would otherwise hold up the next playback.
        if (!t->isRecording() && !t->isPlaying()) t->setPreRoll(0);
        post(StudioNotifications::transportStateDidChange);
    }
    reportTriggers(*this);
}

void StudioManager::rewind()
{
    if (auto* t = transport())
    {
        if (t->isLooping())
            t->rewind();
        else
        {
            if (float(positionAtPlay) + 0.25f * getProjectSampleRate() > float(t->getSamplePosition()))
                positionAtPlay = 0;
            t->setPosition(positionAtPlay);
        }
    }
    post(StudioNotifications::rewindTriggered);
}

bool StudioManager::isPlaying() const
{
    const auto* t = transport();
    return t != nullptr && t->isPlaying();
}

bool StudioManager::isRecording() const
{
    const auto* t = transport();
    return t != nullptr && t->isRecording();
}

bool StudioManager::isLooping() const
{
    const auto* t = transport();
    return t != nullptr && t->isLooping();
}

bool StudioManager::isPunchEnabled() const
{
    const auto* t = transport();
    return t != nullptr && t->isPunchEnabled();
}

int32_t StudioManager::getPosition() const
{
    const auto* t = transport();
    return t != nullptr ? int32_t(t->getSamplePosition()) : 0;
}

void StudioManager::setPosition(int32_t sample)
{
    if (auto* t = transport()) t->setPosition(sample);
}

double StudioManager::getPositionInBeats() const
{
    const auto* t = transport();
    return t != nullptr ? t->getPositionInBeats() : 0.0;
}

void StudioManager::setPositionInBeats(float beats)
{
    if (auto* t = transport()) t->setPosition(int64_t(t->beatsToSamples(beats)));
}

float StudioManager::getBpm() const
{
    const auto* t = transport();
    return t != nullptr ? t->getBpm() : 0.0f;
}

void StudioManager::setBpm(float bpm)
{
    if (auto* t = transport()) t->setBpm(bpm);
    storeInPlaylist(IDs::playlistBpm, double(bpm));
}

float StudioManager::getProjectSampleRate() const
{
    const auto* t = transport();
    return t != nullptr ? float(t->getSampleRate()) : 0.0f;
}

float StudioManager::getLoopStart() const
{
    const auto* t = transport();
    return t != nullptr ? float(t->getLeftLocatorBeats()) : 0.0f;
}

float StudioManager::getLoopEnd() const
{
    const auto* t = transport();
    return t != nullptr ? float(t->getRightLocatorBeats()) : 0.0f;
}

void StudioManager::setLoopStart(float beats)
{
    if (auto* t = transport()) t->setLeftLocatorBeats(beats);
    storeInPlaylist(IDs::loopStart, double(getSampleByBeat(beats)));
    post(StudioNotifications::loopChanged);
}

// A loop end moved before the play head of a looping playback sends it back to the loop start.
void StudioManager::setLoopEnd(float beats)
{
    if (auto* t = transport()) t->setRightLocatorBeats(beats);
    storeInPlaylist(IDs::loopEnd, double(getSampleByBeat(beats)));
    post(StudioNotifications::loopChanged);
    if (isLooping() && isPlaying() && getPositionInBeats() > double(beats)) rewind();
}

// Looping switched on during playback past the loop start jumps to the loop start.
void StudioManager::setLoopEnabled(bool on)
{
    if (auto* t = transport()) t->setLooping(on);
    storeInPlaylist(loopActive, on);
    post(StudioNotifications::loopChanged);
    if (on && isPlaying() && getPositionInBeats() > double(getLoopStart())) rewind();
}

void StudioManager::setPunchEnabled(bool on)
{
    if (auto* t = transport()) t->setPunchEnabled(on);
    post(StudioNotifications::loopChanged);
}

float StudioManager::getRecordStartSample() const
{
    const auto* t = transport();
    return t != nullptr ? float(t->getRecordStart()) : 0.0f;
}

// The project's tempo goes to the transport before its locators are converted, so that they land on the
// samples the project stored; the metronome then takes it too (and hands it on to the rest of the
// application).
void StudioManager::updateTransportSettings()
{
    auto* t = transport();
    const auto playlist = currentPlaylist();
    if (t == nullptr || !playlist.isValid()) return;
    t->stop();
    const auto bpm = float(playlist.getProperty(IDs::playlistBpm));
    if (bpm > 0.0f) t->setBpm(bpm);
    setLoopEnabled(bool(playlist.getProperty(loopActive)));
    setLoopStart(getBeatBySample(float(playlist.getProperty(IDs::loopStart))));
    setLoopEnd(getBeatBySample(float(playlist.getProperty(IDs::loopEnd))));
    setPosition(isLooping() ? int32_t(playlist.getProperty(IDs::loopStart)) : 0);
    positionAtPlay = t->getSamplePosition();
    duration = float(juce::int64(playlist.getProperty(IDs::projectLength))) / 10.0f;
    if (metronome != nullptr && bpm > 0.0f) metronome->setTempo(bpm);
}

void StudioManager::bpmChangedNotificationObserver()
{
    setBpm(getBpm());
}

void StudioManager::midiSettingStudioPlayTriggerObserver()
{
    if (remoteTriggersBlocked(*this)) return;
    if (isPlaying())
        stop();
    else
        play();
}

// From stop the trigger arms recording and starts playing.
void StudioManager::midiSettingStudioRecordTriggerObserver()
{
    if (remoteTriggersBlocked(*this) || isLooping()) return;
    record();
    if (isRecording() && !isPlaying()) play();
}

void StudioManager::midiSettingStudioRewindTriggerObserver()
{
    if (remoteTriggersBlocked(*this) || isRecording()) return;
    rewind();
}

// The tempo set elsewhere in the application, and the remote triggers of learned MIDI controls and of the
// inter-app audio host.
Platform::ScopedObservers StudioManager::observeTransportNotifications()
{
    Platform::ScopedObservers observers;
    const auto call = [this](void (StudioManager::*handler)())
    { return [this, handler](const Platform::Notification&) { (this->*handler)(); }; };
    observers.observe(AppManager::bpmChangedNotification,
                      call(&StudioManager::bpmChangedNotificationObserver));
    observers.observe(AppManager::studioPlayTriggerNotification,
                      call(&StudioManager::midiSettingStudioPlayTriggerObserver));
    observers.observe(AppManager::studioRecordTriggerNotification,
                      call(&StudioManager::midiSettingStudioRecordTriggerObserver));
    observers.observe(AppManager::studioRewindTriggerNotification,
                      call(&StudioManager::midiSettingStudioRewindTriggerObserver));
    return observers;
}
