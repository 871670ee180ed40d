#pragma once

#include <memory>
#include <vector>

class AudioClipActionDelegate;
class ChannelStrip;
class StudioHeaderView;
class StudioManager;
class StudioTrack;
struct ClipCopyBuffer;

// The lanes of the current project, in lane order: the drum lane first when the project has a drum track,
// then one audio lane per "audioTrackIndex" from 0, each with its clip colours and the clip editor. The lanes
// get no frame here. The drum lane is registered with the manager as the arrangement's.
std::vector<std::shared_ptr<StudioTrack>> tracksViewsForCurrentProject(StudioManager& manager, ClipCopyBuffer& copyBuffer,
                                                                       AudioClipActionDelegate* audioClipActions);

// The headers of the current project's tracks beside the lanes on the tablet, in the lanes' order: the drum
// track's at the top, then audio track i's (an audio track header) one lane height times (i + 1) down, each
// as high as a lane and as wide as the tablet's header column.
std::vector<std::unique_ptr<StudioHeaderView>> headersViewsForCurrentProject();
// The strip of the studio's strip area for strip number `strip` (0 the drum track's strip, n the audio
// strip of audio track n - 1), and the mixer's strip of an audio track, laid out for the image store's
// idiom; null for a track the project lacks.
std::unique_ptr<ChannelStrip> studioChannelStripForTrack(int strip);
std::unique_ptr<ChannelStrip> mixerChannelStripForTrack(int audioTrack);
