#pragma once

#include "daw/ProjectItem.h"
#include "daw/actions/ClipEdits.h"
#include "daw/actions/RecordedAction.h"

namespace QN::DAW::Actions
{

// Clears a range of a track for a clip: the clips wholly inside it go, the ones across its ends are split
// there and their inside pieces go. Only audio clips with `audioOnly`; `kept` is never touched.
void clearTrackRange(ProjectItem track, const ProjectItem& kept, ClipRange range, bool inBeats,
                     bool audioOnly);

// Puts a clip on a track in place of whatever lies under its range; the clip gets a new clip id.
class PunchClipAction final : public RecordedAction
{
public:
    PunchClipAction(ProjectItem clip, ProjectItem track) : clip(std::move(clip)), track(std::move(track)) {}

    bool perform() override;

private:
    ProjectItem clip;
    ProjectItem track;
};

} // namespace QN::DAW::Actions
