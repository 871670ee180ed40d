#pragma once

#include "daw/export/StudioExportJob.h"

#include <juce_core/juce_core.h>

class SingleTrackExportManagerListener
{
public:
    virtual ~SingleTrackExportManagerListener() = default;
    // On the render thread, with the written file.
    virtual void singleTrackExportEnded(const juce::String& path) = 0;
    // On the cancelling thread.
    virtual void singleTrackExportAborted() = 0;
};

// Renders one audio track alone, as it is set now but without its mixer, from the start of the project to
// the end of its last clip plus the renderer's tail, into "Track%dExport.wav" in the project's "Audio"
// folder.
class SingleTrackExportManager final : public StudioExportJob
{
public:
    using StudioExportJob::StudioExportJob;

    void setListener(SingleTrackExportManagerListener* trackListener) { listener = trackListener; }
    // Message thread; false, starting nothing, for an index without an audio track or a track without clips.
    bool startExport(int trackIndex);

private:
    void renderEnded(bool finished) override;
    bool rendersSingleNode() const override { return true; }

    SingleTrackExportManagerListener* listener = nullptr;
    AudioTrackNode* node = nullptr;
    int trackIndex = -1;
    juce::String path;
};
