#pragma once

#include "platform/base/NotificationKey.h"
#include "platform/base/NotificationName.h"

// The notifications the studio's main screen trades with the channel strips, the mixer pages and its own
// mix exporter, besides those of the platform's list.
namespace StudioScreenNotifications
{
// Asked by the edit pad or a channel strip's track menu.
inline constexpr Platform::NotificationName copySelected{"channelStripCopySelectedNotification"};
inline constexpr Platform::NotificationName pasteSelected{"channelStripPasteSelectedNotification"};
inline constexpr Platform::NotificationName bounceSelected{"channelStripBounceSelectedNotification"};
// The mix of a bounce is written. User info: filePath.
inline constexpr Platform::NotificationName bounceExportEnded{"bounceToTrackExportEndedNotification"};
// Track 1 holds the bounce and the other tracks are emptied.
inline constexpr Platform::NotificationName bounceOperationComplete{"bounceToTrackOperationCompleteNotification"};
// The project's name was touched somewhere else: open the projects screen.
inline constexpr Platform::NotificationName projectNamePressed{"projectNamePressedNotification"};
// A channel strip asks for the master effects.
inline constexpr Platform::NotificationName displayMasterFxFromStrip{"displayMasterFxFromStripNotification"};
} // namespace StudioScreenNotifications
