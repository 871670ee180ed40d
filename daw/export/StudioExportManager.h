#pragma once

#include <juce_core/juce_core.h>

class DspBridgeDawExportDelegate;

// What the studio uses of the export layer: the freeze and export jobs, their progress and their cancelling
// (message thread). A start answers false when nothing was started; no notification follows then. The ends
// are announced by Notifications::Export.
class StudioExportManager
{
public:
    virtual ~StudioExportManager() = default;

    // The rig's export interface, given to every job before any runs.
    virtual void setEngineSource(DspBridgeDawExportDelegate* source) = 0;
    // The end of the project's last clip in samples.
    virtual juce::int64 getProjectEndSample() = 0;
    // 0 to 1 for the running job; 0 when none runs.
    virtual float getProgress() = 0;
    virtual bool startSingleTrackFreeze(int track) = 0;
    virtual bool startMultiTrackFreeze() = 0;
    virtual bool startSingleTrackExport(int track) = 0;
    virtual bool startFullMixExport(const juce::String& name) = 0;
    virtual bool startDrumsExport() = 0;
    // Both cancel whatever render runs: the engine has one renderer.
    virtual void abortSingleTrackExport() = 0;
    virtual void abortFullMixExport() = 0;
};
