/*
 * Removes a clip from its track as a recorded edit.
 */
#include "daw/actions/DeleteClipCommand.h"

#include "daw/actions/ClipEdits.h"

namespace QN::DAW::Actions
{

bool DeleteClipCommand::perform()
{
    // Comes first: once removed, the clip has no parent to mark.
    markEdited(clip.getParent());
    clip.removeFromParent(true);
    return true;
}

} // namespace QN::DAW::Actions
