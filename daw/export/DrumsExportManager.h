#pragma once

#include "daw/export/StudioExportJob.h"

#include <juce_core/juce_core.h>

class DrumsExportManagerListener
{
public:
    virtual ~DrumsExportManagerListener() = default;
    // The render ended: `path` is the file written, or empty when the render was cancelled and left the
    // file's old version (if any) as it was.
    virtual void drumsExportEnded(const juce::String& path) = 0;
};

// Renders the project's first drum track into the documents folder as the project file's name followed by
// "_Drumtrack.wav", from the start to the end of its last clip plus the renderer's tail. The whole graph runs
// (the drum node waits for its pattern audio while bouncing); only the drum node's output is written.
class DrumsExportManager final : public StudioExportJob
{
public:
    using StudioExportJob::StudioExportJob;

    void setListener(DrumsExportManagerListener* drumsListener) { listener = drumsListener; }
    // Message thread; false, starting nothing, without a drum track, a drum clip or a project file name.
    bool startExport();
    juce::int64 getDrumsEndSample() const;

private:
    void renderEnded(bool finished) override;
    bool rendersSingleNode() const override { return false; }

    DrumsExportManagerListener* listener = nullptr;
    QN::DAW::Nodes::DawNode* target = nullptr;
    juce::String path;
};
