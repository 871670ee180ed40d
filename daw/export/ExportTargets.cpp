/*
 * Finds engine nodes by channel type and works out where the drum track ends; every lookup goes
 * through nodesOfType, which keeps the engine's id order, so "first" means the first id that still
 * has a node.
 */
#include "daw/export/ExportTargets.h"

#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/studio/AudioTrackNode.h"

#include <algorithm>

namespace QN::DAW
{

std::vector<Nodes::DawNode*> nodesOfType(const Engine& engine, int channelType)
{
    std::vector<Nodes::DawNode*> found;
    // Ids without a node are dropped, so callers get no null entries.
    for (const int id : engine.getNodeIdsWithChannelType(channelType))
        if (auto* node = engine.getNodeById(id)) found.push_back(node);
    return found;
}

Nodes::DawNode* firstNodeOfType(const Engine& engine, int channelType)
{
    const auto found = nodesOfType(engine, channelType);
    return found.empty() ? nullptr : found.front();
}

std::vector<AudioTrackNode*> audioTracks(const Engine& engine)
{
    std::vector<AudioTrackNode*> tracks;
    // Nodes of another class are left out, so an index here need not match getAudioTrack, which
    // counts ids.
    for (auto* node : nodesOfType(engine, NodeKind::audioTrack))
        if (auto* track = dynamic_cast<AudioTrackNode*>(node)) tracks.push_back(track);
    return tracks;
}

juce::int64 drumsEndSample(const Engine& engine)
{
    const auto* drums = firstNodeOfType(engine, NodeKind::drumsTrack);
    const auto* transport = engine.getTransport();
    if (drums == nullptr || transport == nullptr) return 0;
    juce::int64 end = 0;
    const auto& item = drums->getItem();
    // Clips may come in any order: ends at beats 16 and 8 give the sample position of beat 16.
    for (int i = 0; i < item.getNumChildren(); ++i)
        if (const auto clip = item.getChild(i); clip.hasType(IDs::MIDICLIP))
            end = std::max(end, juce::int64(transport->beatsToSamples(float(clip.getPropertyOr(IDs::playEndBeat, 0.0f)))));
    return end;
}

} // namespace QN::DAW
