#pragma once

// The names and user-info keys of the notifications the studio manager posts and observes that no other
// layer names; posters and observers share these constants.
namespace StudioNotifications
{
inline constexpr const char* transportStateDidChange = "transportStateDidChangeNotification";
inline constexpr const char* rewindTriggered = "rewindTriggeredNotification";
inline constexpr const char* loopChanged = "loopChangedNotification";
inline constexpr const char* audioTrackSelectedChanged = "audioTrackSelectedChangedNotification";
inline constexpr const char* trackSelectedChanged = "trackSelectedChangedNotification";
inline constexpr const char* freezeStart = "freezeStartNotification";
inline constexpr const char* freezeEnd = "freezeEndNotification";
inline constexpr const char* pasteOperationComplete = "pasteOperationCompleteNotification";
inline constexpr const char* undoAction = "undoActionNotification";
inline constexpr const char* redoAction = "redoActionNotification";
inline constexpr const char* undoableActionStarted = "undoableActionStartedNotification";
inline constexpr const char* engineChannelMapChanged = "engineChannelMapChangedNotification";
inline constexpr const char* projectLoading = "projectLoadingNotification";
inline constexpr const char* projectLoaded = "projectLoadedNotification";

inline constexpr const char* trackIndexKey = "trackIndex";
inline constexpr const char* descriptionKey = "description";
} // namespace StudioNotifications
