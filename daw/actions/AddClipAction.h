#pragma once

#include "daw/ProjectItem.h"
#include "daw/actions/RecordedAction.h"

namespace QN::DAW::Actions
{

// Puts a clip first on a track under a clip id drawn when the action is made, and marks the track edited.
class AddClipAction final : public RecordedAction
{
public:
    AddClipAction(ProjectItem clip, ProjectItem track);

    bool perform() override;
    // Takes the track's audio clip of that id away again, unrecorded.
    bool undo() override;

private:
    ProjectItem clip;
    ProjectItem track;
    int clipId;
};

} // namespace QN::DAW::Actions
