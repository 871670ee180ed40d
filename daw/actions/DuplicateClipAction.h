#pragma once

#include "daw/ProjectItem.h"
#include "daw/actions/RecordedAction.h"

namespace QN::DAW::Actions
{

// Puts a copy of a clip, under a clip id drawn when the action is made, right after it on its track: one
// sample after a sample clip's end, 0.0001 beat after a beat clip's. Making room is the caller's business.
class DuplicateClipAction final : public RecordedAction
{
public:
    explicit DuplicateClipAction(ProjectItem clip);

    bool perform() override;

private:
    ProjectItem clip;
    int newClipId;
};

} // namespace QN::DAW::Actions
