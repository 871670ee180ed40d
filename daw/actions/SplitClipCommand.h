#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW::Actions
{

// Cuts a clip in two at a position (beats for a beat clip, timeline samples otherwise): the clip keeps the
// part before it, a copy under a new clip id, inserted first on the track, the part from it on.
class SplitClipCommand
{
public:
    SplitClipCommand(ProjectItem clip, double position);

    bool perform();

private:
    void splitBeats(ProjectItem& right);
    void splitSamples(ProjectItem& right);

    ProjectItem clip;
    double position;
    int newClipId;
    bool isBeat;
};

} // namespace QN::DAW::Actions
