#pragma once

#include "daw/Engine.h"

#include <vector>

class AudioTrackNode;

namespace QN::DAW
{

// The engine's nodes of the channel type, in node order.
std::vector<Nodes::DawNode*> nodesOfType(const Engine& engine, int channelType);
// The first of them, or null.
Nodes::DawNode* firstNodeOfType(const Engine& engine, int channelType);
// The engine's audio tracks, in node order.
std::vector<AudioTrackNode*> audioTracks(const Engine& engine);
// The end of the last "MIDICLIP" of the engine's first drum track in samples (its "playEndBeat" at the
// transport's tempo, truncated); 0 without a drum track or clip.
juce::int64 drumsEndSample(const Engine& engine);

} // namespace QN::DAW
