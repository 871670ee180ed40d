#pragma once

#include "daw/ProjectItem.h"

#include <vector>

// The studio's clip copy buffer: the clips last cut or copied, and whether they were a whole track's.
struct ClipCopyBuffer
{
    std::vector<QN::DAW::ProjectItem> clips;
    bool didCopyTrack = false;
};
