/*
 * Records the clip in its project before posting, so that observers of the notifications already
 * find the new selection there.
 */
#include "ui/studio/screens/lanes/LaneSelection.h"

#include "daw/Project.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioManager.h"

namespace names = Platform::Notifications;

void markSelected(StudioManager& manager, const QN::DAW::ProjectItem& clip, int lane)
{
    // A clip without a project skips this step only; the lane is still announced as selected.
    if (auto* project = clip.getProject()) project->setSelectedClip(clip);
    manager.disableAutoScroll(true);
    auto& centre = Platform::NotificationCenter::shared();
    centre.post(names::Studio::trackSelectedChanged,
                Platform::NotificationInfo().set(names::SongPlayer::trackIndex, int64_t(lane)));
    centre.post(names::Studio::updateChannelStrip);
}
