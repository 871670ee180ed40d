#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW::Actions
{

// Puts a clip first on a track under a clip id drawn when the action is made, and marks the track edited.
class AddClipAction final : public juce::UndoableAction
{
public:
    AddClipAction(ProjectItem clip, ProjectItem track);

    bool perform() override;
    // Takes the track's audio clip of that id away again, unrecorded.
    bool undo() override;
    int getSizeInUnits() override { return 10; }

private:
    ProjectItem clip;
    ProjectItem track;
    int clipId;
};

} // namespace QN::DAW::Actions
