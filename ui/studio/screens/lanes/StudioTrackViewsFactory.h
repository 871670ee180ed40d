#pragma once

#include <memory>
#include <vector>

class AudioClipActionDelegate;
class StudioManager;
class StudioTrack;
struct ClipCopyBuffer;

// The lanes of the current project, in lane order: the drum lane first when the project has a drum track,
// then one audio lane per "audioTrackIndex" from 0, each with its clip colours and the clip editor. The lanes
// get no frame here.
std::vector<std::shared_ptr<StudioTrack>> tracksViewsForCurrentProject(StudioManager& manager, ClipCopyBuffer& copyBuffer,
                                                                       AudioClipActionDelegate* audioClipActions);
