#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW::Actions
{

// Takes a clip off its track, recorded, and marks the track edited.
class DeleteClipCommand
{
public:
    explicit DeleteClipCommand(ProjectItem clip) : clip(std::move(clip)) {}

    bool perform();

private:
    ProjectItem clip;
};

} // namespace QN::DAW::Actions
