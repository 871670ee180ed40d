/*
 * Renders the whole mix to one wave file. startExport checks the request, puts the nodes into
 * their bouncing state and starts the render; renderEnded undoes that state and passes the result
 * on through the finished flag. handleAsyncUpdate then tells the listener on the message thread,
 * so listener code never runs inside renderEnded.
 */
#include "daw/export/VNFullMixExportManager.h"

#include "daw/Engine.h"
#include "daw/NodeKinds.h"
#include "daw/ProjectPaths.h"
#include "daw/export/ExportTargets.h"
#include "daw/studio/AudioTrackNode.h"

#include <algorithm>

namespace Kind = QN::DAW::NodeKind;

juce::int64 VNFullMixExportManager::getDrumsEndSample() const
{
    return QN::DAW::drumsEndSample(engine);
}

juce::int64 VNFullMixExportManager::getProjectEndSample() const
{
    // The latest end wins: drums ending at 48000 with audio tracks ending at 96000 and 72000 give
    // 96000. A result of 0 makes startExport refuse.
    auto end = getDrumsEndSample();
    const auto tracks = QN::DAW::audioTracks(engine);
    for (int n = 0; n < int(tracks.size()); ++n)
        end = std::max(end, juce::int64(getTrackClipsEnd(n)));
    return end;
}

bool VNFullMixExportManager::startExport(const juce::String& name)
{
    auto* out = QN::DAW::firstNodeOfType(engine, Kind::audioOutput);
    const auto end = getProjectEndSample();
    finished = false;
    if (out == nullptr || end == 0 || !rendererIsFree()) return false;
    // A name that is no plain file name would reach outside the documents folder.
    const auto file = name.isEmpty() ? juce::File() : QN::DAW::fileInFolder(documentsFolder(), name + ".wav");
    if (file == juce::File()) return false;
    path = file.getFullPathName();
    // A track freeze renders with the mixer bypassed; the mix has to hear each track through its
    // mixer.
    for (auto* track : QN::DAW::audioTracks(engine))
        track->setBypassMixer(false);
    // Set before the render starts, so that its first block already finds the nodes bouncing.
    setBouncing(true);
    startRender(*out, file, end);
    return true;
}

void VNFullMixExportManager::setBouncing(bool on)
{
    for (const int kind : {Kind::audioOutput, Kind::audioTrack, Kind::drumsTrack})
        for (auto* node : QN::DAW::nodesOfType(engine, kind))
            node->setBouncing(on);
}

void VNFullMixExportManager::abortRender()
{
    if (auto* bouncer = getBouncer()) bouncer->cancel();
}

void VNFullMixExportManager::renderEnded(bool renderFinished)
{
    setBouncing(false);
    prepareEngineForRender(false);
    // Stored before the update is triggered, because handleAsyncUpdate chooses the listener call
    // by it.
    finished = renderFinished;
    running = false;
    triggerAsyncUpdate();
}

void VNFullMixExportManager::handleAsyncUpdate()
{
    if (listener == nullptr) return;
    if (finished)
        listener->fullMixExportEnded(path);
    else
        listener->fullMixExportAborted();
}
