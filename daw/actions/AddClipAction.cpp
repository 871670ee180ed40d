/*
 * Puts a clip on a track and finds it again by its id to undo that.
 */
#include "daw/actions/AddClipAction.h"

#include "daw/DawIdentifiers.h"
#include "daw/actions/ClipEdits.h"

namespace QN::DAW::Actions
{

// The id is drawn once, so performing again reuses it. It reads the member track, initialised
// before it, as trackItem has been moved from.
AddClipAction::AddClipAction(ProjectItem clipItem, ProjectItem trackItem)
    : clip(std::move(clipItem)), track(std::move(trackItem)), clipId(nextClipId(track))
{
}

bool AddClipAction::perform()
{
    clip.setProperty(IDs::clipId, clipId, false);
    insertFirst(track, clip);
    markEdited(track);
    return true;
}

bool AddClipAction::undo()
{
    findAudioClipById(track.getProject(), track, clipId).removeFromParent(false);
    return true;
}

} // namespace QN::DAW::Actions
