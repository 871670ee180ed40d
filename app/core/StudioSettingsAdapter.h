#pragma once

#include "app/core/ChannelMappingDelegate.h"
#include "app/core/SettingsDelegate.h"

class AppManager;

// The application core as the studio manager asks it for settings, audio state and the input channel map.
class StudioSettingsAdapter final : public SettingsDelegate, public ChannelMappingDelegate
{
public:
    explicit StudioSettingsAdapter(AppManager& core) : app(core) {}

    bool getIsMultiInputMode() const override;
    void setIsMultiInputMode(bool on) override;
    bool getPrerollEnabled() const override;
    bool getMonitorDuringPlayback() const override;
    bool isNoFeedbackModeRunning() const override;
    bool isBuiltinMonitoringRunning() const override;
    // Empty ports on an audio layer that keeps no routes (the offline one).
    Platform::AudioPort getCurrentInputRoutePortDescription() const override;
    Platform::AudioPort getPreviousInputRoutePortDescription() const override;
    bool isAudiobusConnected() const override;
    bool isInterAppAudioConnected() const override;
    int getInputChannelCount() const override;

    void setInputChannelMap(const int* map) override;
    const int* getInputChannelMap() const override;

private:
    AppManager& app;
};
