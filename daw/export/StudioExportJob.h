#pragma once

#include "daw/export/StudioBaseExporter.h"
#include "daw/nodes/DawNode.h"

#include <juce_core/juce_core.h>

// What the export jobs share: a render of one target node from the project's start into a 16-bit stereo WAV
// file, which the renderer writes beside its final name and moves there only once it is whole.
class StudioExportJob : public StudioBaseExporter
{
public:
    using StudioBaseExporter::StudioBaseExporter;

protected:
    // The user's documents folder, made when missing.
    static juce::File documentsFolder();
    // Message thread: renders `target` from 0 to `end` plus the renderer's tail into `file`, this job hearing
    // of it, the engine offline meanwhile; the caller has set the nodes' flags.
    void startRender(const QN::DAW::Nodes::DawNode& target, const juce::File& file, int64_t end);
    // Message thread: no render runs, so a job may start.
    bool rendererIsFree() const;
};
