#pragma once

#include "platform/services/AudioRoute.h"

// The settings and audio-state questions the studio asks the application core (main thread).
class SettingsDelegate
{
public:
    virtual ~SettingsDelegate() = default;
    // The user setting "isMultiInputMode".
    virtual bool getIsMultiInputMode() const = 0;
    // Stores the mode and tells "multiInputModeChangedNotification" when it differs from the stored one.
    virtual void setIsMultiInputMode(bool on) = 0;
    // The user setting "recorderPreRoll".
    virtual bool getPrerollEnabled() const = 0;
    // The user setting "playbackMonitorMode".
    virtual bool getMonitorDuringPlayback() const = 0;
    virtual bool isNoFeedbackModeRunning() const = 0;
    virtual bool isBuiltinMonitoringRunning() const = 0;
    // The input port of the current and of the previous route, as the audio layer keeps them.
    virtual Platform::AudioPort getCurrentInputRoutePortDescription() const = 0;
    virtual Platform::AudioPort getPreviousInputRoutePortDescription() const = 0;
    virtual bool isAudiobusConnected() const = 0;
    virtual bool isInterAppAudioConnected() const = 0;
    // The number of input channels the audio session's current input has.
    virtual int getInputChannelCount() const = 0;
};
