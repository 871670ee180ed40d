#pragma once

#include "daw/export/FullMixExportManagerListener.h"
#include "daw/export/StudioExportJob.h"

#include <juce_events/juce_events.h>

#include <atomic>

// Renders the whole mix as the audio output hears it, from the start of the project to its last clip's end
// plus the renderer's tail, into the documents folder as the given name followed by ".wav". Its listener hears
// of the end on the message thread.
class VNFullMixExportManager final : public StudioExportJob, private juce::AsyncUpdater
{
public:
    using Listener = QN::Products::VN4IP::Studio::Audio::FullMixExportManagerListener;

    using StudioExportJob::StudioExportJob;
    ~VNFullMixExportManager() override { cancelPendingUpdate(); }

    void setListener(Listener* mixListener) { listener = mixListener; }
    // Message thread; false, starting nothing, when the project has no clip or no audio output node, or when
    // the name is no plain file name.
    bool startExport(const juce::String& name);
    // The end of the project's last clip (audio or drum) in samples.
    juce::int64 getProjectEndSample() const;
    juce::int64 getDrumsEndSample() const;
    // Cancels whatever render the engine runs (the job that started it hears of the cancellation).
    void abortRender();

private:
    void renderEnded(bool finished) override;
    bool rendersSingleNode() const override { return false; }
    void handleAsyncUpdate() override;
    void setBouncing(bool on);

    Listener* listener = nullptr;
    juce::String path;
    std::atomic<bool> finished{false};
};
