#pragma once

// The names and user-info keys of the notifications the rig engine's adapters
// post; posters and observers share these constants.
namespace EngineNotifications
{
inline constexpr const char* bufferSizeChanged = "engineBufferSizeChangedNotification";
inline constexpr const char* routeChanged = "engineRouteChangedNotification";
inline constexpr const char* interAppChanged = "engineInterAppChangedNotification";
inline constexpr const char* accelerometerChanged = "engineAccelerometerChangedNotification";
inline constexpr const char* monitorSettingChanged = "monitorSettingChangedNotification";
inline constexpr const char* noFeedbackSettingChanged = "noFeedbackSettingChangedNotification";
inline constexpr const char* modelLoaded = "engineModelLoadedNotification";
inline constexpr const char* modelParameterChanged = "modelParameterChangedNotification";
inline constexpr const char* presetApplied = "enginePresetAppliedNotification";

inline constexpr const char* sectionIndexKey = "sectionIndex";
inline constexpr const char* parameterKey = "parameter";
inline constexpr const char* accelerometerStatusKey = "accelerometerstatus";
} // namespace EngineNotifications
