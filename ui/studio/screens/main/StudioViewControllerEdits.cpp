/*
 * Carries out the channel strip's copy, paste and bounce, and slides the strip panel on a swipe.
 * Copy and bounce both finish in a later notification: the first handler starts the work, and the
 * matching end handler closes the progress panel and takes the file path from the notification. A
 * copied file goes to the pasteboard, while a bounced one replaces the first track before the
 * screen is rebuilt.
 */
#include "platform/base/Notifications.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/main/StudioViewControllerParts.h"

namespace names = Platform::Notifications;

namespace
{
constexpr int trackCount = 8;
}

// ---- copy ---------------------------------------------------------------------------------------

void StudioViewController::channelStripCopySelectedNotificationObserver()
{
    auto& studio = parts->studio;
    // When no copy starts, neither the flag nor the panel is set, so no panel is left waiting for
    // an end notification.
    if (!studio.copyRealTimeTrack()) return;
    parts->exportingSingleTrack = true;
    ModalOptimizingPanel::displayWithBar("Copying audio", [&studio] { return double(studio.freezeProgress()); });
}

void StudioViewController::singleTrackExportEndedNotificationObserver(const Platform::Notification& notification)
{
    if (!parts->exportingSingleTrack) return;
    ModalOptimizingPanel::close();
    parts->studio.copyFileToPasteboard(notification.userInfo.get(names::Export::filePath, std::string()));
}

// ---- paste --------------------------------------------------------------------------------------

void StudioViewController::channelStripPasteSelectedNotificationObserver()
{
    parts->studio.pasteAudioOnRealTimeTrack();
}

void StudioViewController::pasteOperationCompleteNotificationObserver()
{
    // Nothing has scrolled here; the call derives the ruler, grid, headers and cursor afresh from
    // the current offset.
    scrollViewDidScroll();
    parts->tracksContainer.pinchGestureFinished();
}

// ---- bounce -------------------------------------------------------------------------------------

void StudioViewController::channelStripBounceSelectedNotificationObserver()
{
    QNUEAlertController::presentAlertControllerWithTitle(
        "Bounce Audio", "Bounce all tracks to track 1?",
        {QNUEAlertAction::actionWithTitle("Cancel", 1), QNUEAlertAction::actionWithTitle("Bounce", 0, [this] {
             // The type has to be set first, as doExport takes no argument that would tell a
             // bounce from another export.
             parts->exporter.setExportType(ProjectExporter::Type::bounce);
             parts->exporter.doExport();
         })});
}

// Track 1 takes the mix (in the replacement's undo step, which the resets join); every track gets its channel settings back, and tracks 2 to 8 lose their clips.
void StudioViewController::bounceToTrackExportEndedNotificationObserver(const Platform::Notification& notification)
{
    auto& studio = parts->studio;
    ModalOptimizingPanel::close();
    studio.replaceTrack(0, notification.userInfo.get(names::Export::filePath, std::string()));
    for (int track = 0; track < trackCount; ++track)
        studio.resetTrack(track, track != 0);
    Platform::NotificationCenter::shared().post(StudioScreenNotifications::bounceOperationComplete);
    // Runs after the replacement and all resets, so the rebuilt screen shows the finished project.
    rebuildFromProject();
    updateButtons();
}

// ---- the channel-strip panel --------------------------------------------------------------------

// A swipe along the left edge opens the panel one step or closes it one step, fixed as it begins.
void StudioViewController::handleFlapDrag(DragPhase phase, double velocity)
{
    auto& p = *parts;
    if (phase == DragPhase::began)
    {
        p.tracksContainer.pinchGestureStarted();
        // The target is chosen on began alone; later changed events only read the state, so the
        // length of the swipe has no effect.
        p.strip.setState(p.strip.swipeTarget(velocity));
    }
    if (phase == DragPhase::changed || phase == DragPhase::began)
    {
        const int state = p.strip.state();
        // frameFor knows only the body's height, so the frame is moved down by the body's top to
        // clear the bar above.
        const auto frame = p.strip.frameFor(state, p.body.getHeight()).translated(0, p.body.getY());
        animateViews({{&p.strip, frame, 1.0f}}, stripSlideMs / 1000.0, [this] {
            // The timeline's left edge depends on the strip's state, so the screen is laid out
            // again once the slide is done.
            resized();
            parts->tracksContainer.pinchGestureFinished();
        });
    }
    if ((phase == DragPhase::ended || phase == DragPhase::cancelled) && layoutIdiom == Idiom::tablet)
        displayTipsIfNecessary();
}
