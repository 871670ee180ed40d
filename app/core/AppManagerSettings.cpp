/*
 * Keeps the user's settings in the defaults store and passes those the engine needs to the bridge,
 * its audio layer or the monitoring controller. Getters answer from the store rather than the
 * engine, except that the input level is fixed while another audio app is connected. Setters save
 * through storeSetting, and some also post a notification so that observers can follow. At startup
 * setupDefaultUserSettings registers the defaults first and then runs setters on what their
 * getters return, which brings the engine in line with the store.
 */
#include "app/core/AppManager.h"

#include "app/core/ProductInformation.h"
#include "dsp/engine/io/MonitoringControl.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

namespace
{
// The engine's monitoring controller when the program gave the rig one that takes these settings.
QN::ZRB::TK::MonitoringControl* monitoring(DspBridge& bridge)
{
    // The cast gives null when there is no controller or it is of another type, so callers test
    // the result before using it.
    return dynamic_cast<QN::ZRB::TK::MonitoringControl*>(bridge.monitoringControl());
}
} // namespace

void AppManager::setupDefaultUserSettings()
{
    // The acoustic edition starts in mode 0 and the others in mode 2. This is only the registered
    // default, so a mode the user has stored still wins.
    const int noFeedback = ProductInformation::isAcousticEdition(editionIdentifier) ? 0 : 2;
    // One answer from the device sets two defaults: without high quality support, both the ultra
    // low buffer size and oversampling start switched off.
    const bool capable = bridge->deviceSupportsHighQuality();
    using Int = std::int64_t;
    // This must come before the getters below, which fall back on these values for keys the user
    // has not stored yet.
    defaults().registerDefaults({
        {"autoSleep", false},
        {"backgroundAudio", false},
        {"noFeedbackMode", Int(noFeedback)},
        {"ultraLowBufferSize", capable},
        {"retainSettings", true},
        {"recorderPreRoll", false},
        {"playbackMonitorMode", true},
        {"levelIn", 0.5},
        {"levelOut", 0.5},
        {"settingMidiChannel", Int(16)},
        {"matchCab", true},
        {"toolsMetronomeTempo", Int(120)},
        {"oversampling", capable},
        {"isMultiInputMode", false},
        {"SkyplankHasBeenConnected", false},
        {"lastSelectedFavorite", Int(-1)},
    });
    defaults().synchronize();
    // Offline renders keep the engine's own settings (equal to the defaults) and the user's store as is.
    if (!env.withUserData) return;
    // From the first launch on, the audio settings are stored values: written together, in one write.
    settingUpSettings = true;
    // Each setter receives its own getter's value, so the user's choices stay as they are while
    // the engine is told of them. If Audiobus or inter-app audio is already connected, the input
    // level is not stored here.
    setAutoSleep(getAutoSleep());
    setBackgroundAudio(getBackgroundAudio());
    setNoFeedbackMode(getNoFeedbackMode());
    setUltraLowBufferSize(getUltraLowBufferSize());
    setRetainSettings(getRetainSettings());
    setPrerollEnabled(getPrerollEnabled());
    setMonitorDuringPlayback(getMonitorDuringPlayback());
    setBuiltinMonitoring(getBuiltinMonitoring());
    setInputLevel(getInputLevel());
    setOutputLevel(getOutputLevel());
    setOversamplingEnabled(getOversamplingEnabled());
    // Cleared before the last synchronize, so that later single changes are again written at once.
    settingUpSettings = false;
    defaults().synchronize();
}

void AppManager::storeSetting(const char* key, Platform::DefaultsValue value)
{
    defaults().set(key, std::move(value));
    // During setup the write is left to the caller, which synchronizes once after the whole batch.
    if (!settingUpSettings) defaults().synchronize();
}

bool AppManager::isAudiobusConnected() const
{
    return bridge->audioIO().isAudiobusConnected();
}

bool AppManager::isInterAppAudioConnected() const
{
    return bridge->audioIO().isInterAppConnected();
}

void AppManager::setInputLevel(float level)
{
    // While connected, the engine gets a fixed 0.5 and the stored level is left alone. With 0.8
    // stored, a call with 0.3 leaves 0.8 in the store, ready for when the connection ends, and
    // posts no notification.
    if (isAudiobusConnected() || isInterAppAudioConnected())
    {
        bridge->setInputLevel(0.5f);
        return;
    }
    bridge->setInputLevel(level);
    storeSetting("levelIn", double(level));
    notifications().post(Platform::Notifications::Core::levelSettingChanged);
}

float AppManager::getInputLevel() const
{
    // Uses the same condition as the setter, so the stored level does not show through while a
    // connection holds the input at 0.5.
    if (isAudiobusConnected() || isInterAppAudioConnected()) return 0.5f;
    return float(defaults().doubleForKey("levelIn"));
}

void AppManager::setOutputLevel(float level)
{
    // Unlike the input level, the output level is applied and stored whatever other apps are
    // connected.
    bridge->setOutputLevel(level);
    storeSetting("levelOut", double(level));
    notifications().post(Platform::Notifications::Core::levelSettingChanged);
}

float AppManager::getOutputLevel() const
{
    return float(defaults().doubleForKey("levelOut"));
}

void AppManager::setBackgroundAudio(bool on)
{
    bridge->audioIO().setBackgroundAudio(on);
    storeSetting("backgroundAudio", on);
}

bool AppManager::getBackgroundAudio() const
{
    return defaults().boolForKey("backgroundAudio");
}

void AppManager::setNoFeedbackMode(int mode)
{
    // Without a controller the mode is still stored and announced, so the choice is not lost on a
    // rig that cannot apply it.
    if (auto* control = monitoring(*bridge)) control->setNoFeedbackMode(mode);
    storeSetting("noFeedbackMode", std::int64_t(mode));
    notifications().post(Platform::Notifications::Engine::noFeedbackSettingChanged);
}

int AppManager::getNoFeedbackMode() const
{
    return int(defaults().integerForKey("noFeedbackMode"));
}

// A desktop never dims or locks on its own: the setting is kept for the screens only.
void AppManager::setAutoSleep(bool on)
{
    storeSetting("autoSleep", on);
}

bool AppManager::getAutoSleep() const
{
    return defaults().boolForKey("autoSleep");
}

void AppManager::setUltraLowBufferSize(bool on)
{
    bridge->setUltraLowBufferSize(on);
    storeSetting("ultraLowBufferSize", on);
}

bool AppManager::getUltraLowBufferSize() const
{
    return defaults().boolForKey("ultraLowBufferSize");
}

void AppManager::setRetainSettings(bool on)
{
    storeSetting("retainSettings", on);
    bridge->setRetainSettings(on);
}

bool AppManager::getRetainSettings() const
{
    return defaults().boolForKey("retainSettings");
}

void AppManager::setMonitorDuringPlayback(bool on)
{
    // The engine is not called here; the change is passed on only through the store and the
    // notification.
    storeSetting("playbackMonitorMode", on);
    notifications().post(Platform::Notifications::Core::monitorDuringPlaybackSettingChanged);
}

bool AppManager::getMonitorDuringPlayback() const
{
    return defaults().boolForKey("playbackMonitorMode");
}

void AppManager::setBuiltinMonitoring(bool on)
{
    storeSetting("builtinMonitoring", on);
    if (auto* control = monitoring(*bridge)) control->setBuiltinMonitoring(on);
    notifications().post(Platform::Notifications::Engine::monitorSettingChanged);
}

bool AppManager::getBuiltinMonitoring() const
{
    return defaults().boolForKey("builtinMonitoring");
}

void AppManager::setPrerollEnabled(bool on)
{
    storeSetting("recorderPreRoll", on);
}

bool AppManager::getPrerollEnabled() const
{
    return defaults().boolForKey("recorderPreRoll");
}

void AppManager::setOversamplingEnabled(bool on)
{
    storeSetting("oversampling", on);
    bridge->setOversampling(on, true);
}

bool AppManager::getOversamplingEnabled() const
{
    return defaults().boolForKey("oversampling");
}

void AppManager::setIsMultiInputMode(bool on)
{
    // An unchanged value returns before the write, so observers hear of real changes only. The
    // comparison is with the store, which gives the registered false until a first change.
    if (on == getIsMultiInputMode()) return;
    storeSetting("isMultiInputMode", on);
    notifications().post(Platform::Notifications::Core::multiInputModeChanged);
}

bool AppManager::getIsMultiInputMode() const
{
    return defaults().boolForKey("isMultiInputMode");
}
