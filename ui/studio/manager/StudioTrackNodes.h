#pragma once

#include "daw/NodeKinds.h"
#include "daw/ProjectItem.h"

#include <vector>

namespace QN::DAW::Nodes
{
class DawNode;
}

// How the studio names tracks: track i of a channel type is the i-th node of that type in the multitrack
// engine's node list (audio tracks, the drum track). An index outside the list names no track.
namespace StudioTrackNodes
{
// The values of an audio track's "fxButton": no rig effect, the live rig on its input, its rig sound frozen.
constexpr int fxOff = 0;
constexpr int fxLive = 1;
constexpr int fxFrozen = 2;

int count(int channelType = QN::DAW::NodeKind::audioTrack);
// The track's node, or null.
QN::DAW::Nodes::DawNode* node(int index, int channelType = QN::DAW::NodeKind::audioTrack);
// The track's item; an invalid item when there is no such track.
QN::DAW::ProjectItem item(int index, int channelType = QN::DAW::NodeKind::audioTrack);
// The nodes of every audio track, in track order.
std::vector<QN::DAW::Nodes::DawNode*> audioTrackNodes();
// The items of every audio track, in track order.
std::vector<QN::DAW::ProjectItem> audioTrackItems();

// Calls `visit` with each audio track's index and item, in track order.
template <typename Visit> void forEachAudioTrack(Visit&& visit)
{
    const auto tracks = audioTrackItems();
    for (size_t j = 0; j < tracks.size(); ++j)
        visit(int(j), tracks[j]);
}
} // namespace StudioTrackNodes
