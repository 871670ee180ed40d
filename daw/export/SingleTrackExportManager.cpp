/*
 * Exports one audio track by index: startExport raises the node's bouncing and mixer-bypass flags
 * and starts the render, and renderEnded lowers both, restores the engine and reports the outcome.
 */
#include "daw/export/SingleTrackExportManager.h"

#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"
#include "daw/studio/AudioTrackNode.h"

bool SingleTrackExportManager::startExport(int n)
{
    auto* track = getAudioTrack(n);
    const auto end = getTrackClipsEnd(n);
    const auto* project = engine.getProject();
    if (track == nullptr || end == 0 || project == nullptr || !rendererIsFree()) return false;
    // Not the track's freeze file, which its freeze clip plays from the clips' start.
    const auto file = QN::DAW::fileInFolder(project->getAudioFolder(), "Track" + juce::String(n) + "Export.wav");
    // The last step that can refuse comes before the flags are set, so a false return leaves the
    // track unchanged.
    if (!project->getAudioFolder().createDirectory()) return false;
    trackIndex = n;
    node = track;
    path = file.getFullPathName();
    track->setBouncing(true);
    track->setBypassMixer(true);
    startRender(*track, file, end);
    return true;
}

void SingleTrackExportManager::renderEnded(bool finished)
{
    // Needs no null check, as startExport stores the node before the render begins.
    node->setBouncing(false);
    node->setBypassMixer(false);
    prepareEngineForRender(false);
    running = false;
    if (listener == nullptr) return;
    if (finished)
        listener->singleTrackExportEnded(path);
    else
        listener->singleTrackExportAborted();
}
