/*
 * Keeps a rig preset per track on disk, steps the undo history, pastes audio from the pasteboard
 * and passes exports to the export layer. A preset that will not load is replaced by the live
 * rig's state and tried once more. A paste reads and converts on a worker thread, then hands the
 * replacement to the main queue and waits for it, because the project is edited on the main
 * thread. Saving and loading presets depend on the state's working directory and do nothing while
 * it is empty.
 */
#include "ui/studio/manager/StudioManager.h"

#include "app/storage/PresetsManager.h"
#include "app/storage/UXAudioPasteboard.h"
#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/export/StudioExportManager.h"
#include "dsp/blocks/audiofile/VNAudioUtils.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/studio/manager/StudioTrackNodes.h"

#include <algorithm>
#include <filesystem>
#include <future>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace
{
QN::DAW::Project* currentProject()
{
    return QN::DAW::Engine::getInstance()->getProject();
}

bool presetApplied(const std::string& path, bool applyAsync)
{
    auto* presets = PresetsManager::shared();
    return presets != nullptr && std::filesystem::is_regular_file(path) &&
           presets->loadFromFile(path, applyAsync);
}

// A track whose effects are off takes its preset at once; one with live or frozen effects asynchronously.
bool appliesAsync(int index)
{
    const auto tracks = StudioTrackNodes::audioTrackItems();
    // The track is matched by its stored index, not its place in the list. An index that matches
    // no track also gives true, so its preset is applied asynchronously.
    return std::none_of(tracks.begin(), tracks.end(),
                        [index](const QN::DAW::ProjectItem& track)
                        {
                            return int(track.getProperty(IDs::audioTrackIndex)) == index &&
                                   int(track.getProperty(IDs::fxButton)) == StudioTrackNodes::fxOff;
                        });
}

// Undoes, or redoes, the last transaction and announces it by its name.
void stepHistory(juce::UndoManager& history, bool forward)
{
    // Read before the step, which moves the transaction to the other side of the history. After
    // "Move Clip" and "Resize Clip", an undo announces "Resize Clip"; read afterwards, the
    // description would be "Move Clip".
    const auto description = forward ? history.getRedoDescription() : history.getUndoDescription();
    if (forward)
        history.redo();
    else
        history.undo();
    Platform::NotificationCenter::shared().post(
        forward ? names::Studio::redoAction : names::Studio::undoAction,
        Platform::NotificationInfo().set(names::Studio::description, description.toStdString()));
}
} // namespace

std::string StudioManager::presetNameForTrack(int index) const
{
    return "trackPreset" + std::to_string(index) + ".xml";
}

std::string StudioManager::presetPathForTrack(int index) const
{
    // Track 2 gives "/trackPreset2.xml" after the working directory. With no directory the path
    // would start at the root, so saving and loading check for that first.
    return current.workingDirectory + "/" + presetNameForTrack(index);
}

void StudioManager::savePresetForTrack(int index)
{
    // Without a project there is no folder to keep the preset in.
    if (current.workingDirectory.empty()) return;
    if (auto* presets = PresetsManager::shared()) presets->saveToFile(presetPathForTrack(index));
}

void StudioManager::savePresetForRealTimeTrack()
{
    // Asking for the real-time track can itself mark track 0, when no track is marked yet.
    savePresetForTrack(realTimeAudioTrack());
}

void StudioManager::loadPresetForTrack(int index)
{
    if (current.workingDirectory.empty()) return;
    const auto path = presetPathForTrack(index);
    // Decided once, so that the second attempt is applied in the same way as the first.
    const bool applyAsync = appliesAsync(index);
    if (presetApplied(path, applyAsync)) return;
    // A missing or unreadable preset becomes the live rig's state; should the rig refuse even that, the
    // rig keeps what it has rather than trying again.
    savePresetForTrack(index);
    presetApplied(path, applyAsync);
}

bool StudioManager::pasteBoardHasAudioItems() const
{
    return UXAudioPasteboard().hasItemsToPaste();
}

bool StudioManager::copyFileToPasteboard(const std::string& path) const
{
    return UXAudioPasteboard().copyAudioFile(path);
}

void StudioManager::pasteAudioOnTrack(int index)
{
    ModalOptimizingPanel::displayWithIndicator("Pasting Audio");
    // Starting waits for a paste still running. The job captures the index and not the manager,
    // which is looked up on the main thread when needed.
    pasteJob.start(
        [index]
        {
            if (const auto file = UXAudioPasteboard().pasteAudioFile())
            {
                // "take.m4a" becomes "take.m4a_source"; the ending does not matter, since
                // replaceTrack moves the file to a name ending in ".wav".
                const auto converted = *file + "_source";
                if (VNAudioUtils::convertToWav(*file, converted))
                {
                    // Lives on the worker's stack and is captured by reference, so the worker must
                    // not leave this block before the posted step has run.
                    std::promise<void> replaced;
                    Platform::MainQueue::main().post(
                        [index, converted, &replaced]
                        {
                            if (auto* manager = StudioManager::shared())
                                manager->replaceTrack(index, converted);
                            // Reached with or without a manager; if it were skipped, the worker
                            // would wait forever, and BackgroundJob::finish with it.
                            replaced.set_value();
                        });
                    replaced.get_future().wait();
                }
            }
            // Outside both conditions, so the panel also closes after an empty pasteboard or a
            // failed conversion. After a good one, the wait above puts this behind the
            // replacement.
            Platform::MainQueue::main().post([] { ModalOptimizingPanel::close(); });
        });
}

void StudioManager::pasteAudioOnRealTimeTrack()
{
    pasteAudioOnTrack(realTimeAudioTrack());
}

void StudioManager::beginUndoTransaction(const std::string& name)
{
    if (auto* project = currentProject()) project->beginTransaction(name);
}

bool StudioManager::canUndo() const
{
    auto* project = currentProject();
    return project != nullptr && project->getUndoManager()->canUndo();
}

bool StudioManager::canRedo() const
{
    auto* project = currentProject();
    return project != nullptr && project->getUndoManager()->canRedo();
}

void StudioManager::undo()
{
    // canUndo also rules out a missing project, which makes the dereference valid.
    if (canUndo()) stepHistory(*currentProject()->getUndoManager(), false);
}

void StudioManager::redo()
{
    if (canRedo()) stepHistory(*currentProject()->getUndoManager(), true);
}

bool StudioManager::copyRealTimeTrack()
{
    return links.exportManager->startSingleTrackExport(realTimeAudioTrack());
}

void StudioManager::armedTrackExportAbort()
{
    links.exportManager->abortSingleTrackExport();
}

bool StudioManager::exportFullMix()
{
    return links.exportManager->startFullMixExport(current.projectName);
}

std::string StudioManager::fullMixFilePath() const
{
    // The mix lies beside the project folders, not inside one: project "Song" gives "Song.wav".
    // The path follows the current project's name.
    return projectsFolder() + "/" + current.projectName + ".wav";
}

bool StudioManager::fullMixExportedFileExists() const
{
    // Tells only that a file is there; it may come from an earlier export.
    return std::filesystem::exists(fullMixFilePath());
}

void StudioManager::fullMixExportAbort()
{
    links.exportManager->abortFullMixExport();
}

float StudioManager::freezeProgress() const
{
    return links.exportManager->getProgress();
}

void StudioManager::exportDrumTrack()
{
    // A drum export is announced by the same notification as a freeze, so it reaches the same
    // observers.
    if (links.exportManager->startDrumsExport())
        Platform::NotificationCenter::shared().post(names::Studio::freezeStart);
}
