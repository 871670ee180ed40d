/*
 * Answers questions about the input route, level meters and monitoring state by asking the engine
 * bridge on each call, so no value is cached here. The gain refresh does more than forward: it
 * runs on a route change and tells observers.
 */
#include "app/core/AppManager.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

std::string AppManager::inputRoute() const
{
    return bridge->audioIO().inputRouteName();
}

float AppManager::meterInputValue() const
{
    return bridge->inputMeterLevel();
}

float AppManager::meterOutputLeftValue() const
{
    return bridge->outputMeterLevelLeft();
}

float AppManager::meterOutputRightValue() const
{
    return bridge->outputMeterLevelRight();
}

bool AppManager::isNoFeedbackModeRunning() const
{
    const RigParts::MonitoringPart* control = bridge->monitoringControl();
    return control && control->isNoFeedbackActive();
}

bool AppManager::isBuiltinMonitoringRunning() const
{
    const RigParts::MonitoringPart* control = bridge->monitoringControl();
    // With no monitoring control this answers true, while isNoFeedbackModeRunning answers false
    // for the same null.
    return !control || control->isMonitoring();
}

void AppManager::setInputChannelMap(const int* map)
{
    bridge->audioIO().setInputChannelMap(map);
}

const int* AppManager::getInputChannelMap() const
{
    return bridge->audioIO().inputChannelMap();
}

void AppManager::updateInputGainMode()
{
    // The current level is written back through its own setter, and observers are told only after
    // that.
    setInputLevel(getInputLevel());
    notifications().post(Platform::Notifications::Core::analogGainSettingChanged);
}
