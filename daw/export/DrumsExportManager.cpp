/*
 * Runs the drum export from start to report: startExport settles every condition before it flags
 * the node, then keeps the node and path for renderEnded, which undoes the flag and the engine's
 * offline state.
 */
#include "daw/export/DrumsExportManager.h"

#include "daw/Engine.h"
#include "daw/NodeKinds.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"
#include "daw/export/ExportTargets.h"

bool DrumsExportManager::startExport()
{
    auto* drum = QN::DAW::firstNodeOfType(engine, QN::DAW::NodeKind::drumsTrack);
    const auto end = getDrumsEndSample();
    const auto* project = engine.getProject();
    if (drum == nullptr || end == 0 || project == nullptr || !rendererIsFree()) return false;
    const auto file = QN::DAW::fileInFolder(documentsFolder(),
                                            project->getFile().getFileNameWithoutExtension() + "_Drumtrack.wav");
    if (file == juce::File()) return false;
    target = drum;
    path = file.getFullPathName();
    // The flag must be up before startRender, which starts the bounce before it returns.
    drum->setBouncing(true);
    startRender(*drum, file, end);
    return true;
}

juce::int64 DrumsExportManager::getDrumsEndSample() const
{
    return QN::DAW::drumsEndSample(engine);
}

// A cancelled or failed render left the file's old version (if any): it is not this export's.
void DrumsExportManager::renderEnded(bool finished)
{
    if (target != nullptr) target->setBouncing(false);
    prepareEngineForRender(false);
    // Cleared before the report, so a listener that asks isRunning from its callback gets false.
    running = false;
    if (listener != nullptr) listener->drumsExportEnded(finished ? path : juce::String());
}
