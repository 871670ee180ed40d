/*
 * Builds the track's edit sheet and turns its choices into actions. Copy, Paste and Bounce post a
 * bare notification without a track number, so their receiver decides which track is meant; Erase
 * carries `audioTrack` through a second sheet to the studio manager.
 */
#include "ui/studio/screens/strips/TrackEditMenu.h"

#include "platform/base/NotificationCenter.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"

namespace
{
QNUEAlertAction posting(const char* title, Platform::NotificationName name)
{
    return QNUEAlertAction::actionWithTitle(title, 0,
                                            [name] { Platform::NotificationCenter::shared().post(name); });
}

void confirmErase(int audioTrack)
{
    QNUEAlertController::presentAlertControllerWithTitle(
        "Erase Track", "Do you want to erase this Track?",
        {QNUEAlertAction::actionWithTitle("No", 1),
         QNUEAlertAction::actionWithTitle("Yes", 0,
                                          [audioTrack]
                                          {
                                              // The manager is looked up again because the answer
                                              // comes after `present` has returned.
                                              if (auto* studio = StudioManager::shared())
                                                  studio->eraseAudioOnTrack(audioTrack);
                                          })});
}
} // namespace

void TrackEditMenu::present(int audioTrack)
{
    auto* studio = StudioManager::shared();
    // The freeze check comes before `stop`, so a refused menu leaves the transport alone.
    if (studio == nullptr || studio->isFreeezing()) return;
    studio->stop();
    QNUEAlertController::presentAlertControllerWithTitle(
        "Edit Track " + std::to_string(audioTrack + 1), std::nullopt,
        {posting("Copy", StudioScreenNotifications::copySelected),
         posting("Paste", StudioScreenNotifications::pasteSelected),
         posting("Bounce", StudioScreenNotifications::bounceSelected),
         QNUEAlertAction::actionWithTitle("Erase", 0, [audioTrack] { confirmErase(audioTrack); }),
         QNUEAlertAction::actionWithTitle("Cancel", 1)});
}
