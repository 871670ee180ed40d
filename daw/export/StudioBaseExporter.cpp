/*
 * Measures a track's clips and switches the engine between live and offline work.
 * prepareEngineForRender is called in pairs: the start saves the block size, mutes the rig and
 * takes the graph offline, and the end undoes this in reverse order. A second start in between
 * would overwrite the saved size.
 */
#include "daw/export/StudioBaseExporter.h"

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NodeKinds.h"
#include "daw/studio/AudioTrackNode.h"

#include <algorithm>
#include <limits>

namespace IDs = QN::DAW::IDs;

namespace
{
// A clip's sample position as a number (older projects store decimals), truncated.
int64_t samplePosition(const QN::DAW::ProjectItem& clip, const juce::Identifier& key)
{
    // A stored 44100.7 becomes 44100.
    return int64_t(double(clip.getPropertyOr(key, 0)));
}

// Calls `use` with every audio clip of the track.
template <typename Use>
void forEachAudioClip(const AudioTrackNode* track, Use use)
{
    if (track == nullptr) return;
    const auto& item = track->getItem();
    for (int i = 0; i < item.getNumChildren(); ++i)
        if (const auto child = item.getChild(i); child.hasType(IDs::AUDIOCLIP)) use(child);
}
} // namespace

StudioBaseExporter::StudioBaseExporter(QN::DAW::Engine& owner) : engine(owner) {}

QN::DAW::ThreadedBouncer* StudioBaseExporter::getBouncer() const
{
    return engine.getBouncer();
}

AudioTrackNode* StudioBaseExporter::getAudioTrack(int n) const
{
    const auto ids = engine.getNodeIdsWithChannelType(QN::DAW::NodeKind::audioTrack);
    // The index is a place in the id list, not a node id, and a negative or too large one gives
    // null.
    if (n < 0 || n >= ids.size()) return nullptr;
    return dynamic_cast<AudioTrackNode*>(engine.getNodeById(ids[n]));
}

int64_t StudioBaseExporter::getTrackClipsStart(int n) const
{
    // The largest value stands for "no clip found", because 0 is a valid start. Clips at 5000 and
    // 2000 give 2000.
    auto start = std::numeric_limits<int64_t>::max();
    forEachAudioClip(getAudioTrack(n), [&](const auto& clip)
                     { start = std::min(start, samplePosition(clip, IDs::playStartSample)); });
    if (start != std::numeric_limits<int64_t>::max()) return start;
    return engine.getTransport() != nullptr ? engine.getTransport()->getLengthInSamples() : 0;
}

int64_t StudioBaseExporter::getTrackClipsEnd(int n) const
{
    int64_t end = 0;
    forEachAudioClip(getAudioTrack(n), [&](const auto& clip)
                     { end = std::max(end, samplePosition(clip, IDs::playEndSample)); });
    return end;
}

void StudioBaseExporter::holdGraphOffline(bool on)
{
    if (auto* graph = engine.getGraph()) graph->setNonRealtime(on);
    if (auto* transport = engine.getTransport()) transport->setFreezing(on);
}

void StudioBaseExporter::prepareEngineForRender(bool start)
{
    if (start)
    {
        // Read before the rig is given the render's block size, so that the live size is what
        // comes back afterwards.
        if (engine.getGraph() != nullptr) savedBlockSize = engine.getGraph()->getBlockSize();
        if (engineSource != nullptr)
        {
            // Muting comes first, so the reset and the switch to offline happen behind a silent
            // output.
            engineSource->muteOutput();
            engineSource->resetRig();
        }
        holdGraphOffline(true);
        if (engineSource != nullptr)
            engineSource->setMaxBlockSize(rendersSingleNode() ? QN::DAW::ThreadedBouncer::singleNodeBlockSize
                                                              : QN::DAW::ThreadedBouncer::graphBlockSize);
        return;
    }
    // The live block size returns while the graph is still offline, and the output opens last,
    // once graph and transport are live again.
    if (engineSource != nullptr) engineSource->setMaxBlockSize(savedBlockSize);
    holdGraphOffline(false);
    if (engineSource != nullptr) engineSource->unmuteOutput();
}
