#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW::Actions
{

// Moves a clip, or with `copy` a copy of it, onto a track at a new start (beats for a beat clip, timeline
// samples otherwise); a moved clip gets a new clip id and, with `punch`, replaces what lies under it.
class MoveClipCommand
{
public:
    MoveClipCommand(ProjectItem track, ProjectItem clip, bool copy, bool punch, double newStart)
        : track(std::move(track)), clip(std::move(clip)), copy(copy), punch(punch), newStart(newStart)
    {
    }

    bool perform();

private:
    ProjectItem track;
    ProjectItem clip;
    bool copy;
    bool punch;
    double newStart;
};

} // namespace QN::DAW::Actions
