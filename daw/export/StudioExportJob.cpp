/*
 * Gives the export jobs their common start: range, listener, mode, offline state and target are
 * all in place before the bounce begins.
 */
#include "daw/export/StudioExportJob.h"

#include "daw/Engine.h"
#include "platform/services/AppFolders.h"

juce::File StudioExportJob::documentsFolder()
{
    const juce::File folder(Platform::currentAppFolders().documents);
    folder.createDirectory();
    return folder;
}

bool StudioExportJob::rendererIsFree() const
{
    return engine.getGraph() != nullptr && engine.getTransport() != nullptr && getBouncer() != nullptr &&
           !getBouncer()->isRendering();
}

void StudioExportJob::startRender(const QN::DAW::Nodes::DawNode& target, const juce::File& file, int64_t end)
{
    engine.setBounceRange(0, end);
    getBouncer()->setListener(this);
    getBouncer()->setSingleNodeMode(rendersSingleNode());
    prepareEngineForRender(true);
    engine.addBounceTarget(target.getFilterId(), file, 16, ".wav");
    // Set before the bounce starts, because a render that ended quickly on its own thread would
    // otherwise have its false overwritten.
    running = true;
    engine.startBounce();
}
