#pragma once

#include "daw/export/ExportManagerListener.h"
#include "daw/export/StudioExportManager.h"
#include "daw/export/VNFullMixExportManager.h"

#include <array>
#include <memory>

// The studio's export layer: owns the five job managers and the listener that turns their reports into
// notifications, hands them the rig's export interface, and starts, cancels and follows their renders.
class VNStudioExportManager final : public StudioExportManager
{
public:
    using Listener = QN::Products::VN4IP::Studio::VN::ExportManagerListener;

    explicit VNStudioExportManager(QN::DAW::Engine& engine);
    ~VNStudioExportManager() override;

    // The studio asked to load track presets and settle its tracks after freezes; not owned.
    void setStudio(StudioFreezeDelegate* studio) { listener->setStudio(studio); }

    void setEngineSource(DspBridgeDawExportDelegate* source) override;
    juce::int64 getProjectEndSample() override { return fullMix->getProjectEndSample(); }
    // The progress of the first running job in the order single-track freeze, drum export, single-track
    // export, mixdown, multi-track freeze.
    float getProgress() override;
    bool startSingleTrackFreeze(int track) override { return singleFreeze->startFreeze(track); }
    bool startMultiTrackFreeze() override { return multiFreeze->startFreeze(); }
    bool startSingleTrackExport(int track) override { return singleExport->startExport(track); }
    bool startFullMixExport(const juce::String& name) override { return fullMix->startExport(name); }
    bool startDrumsExport() override { return drums->startExport(); }
    void abortSingleTrackExport() override { fullMix->abortRender(); }
    void abortFullMixExport() override { fullMix->abortRender(); }

    Listener* getExportManagerListener() const { return listener.get(); }
    SingleTrackFreezeManager* getSingleTrackFreezeManager() const { return singleFreeze.get(); }
    SingleTrackExportManager* getSingleTrackExportManager() const { return singleExport.get(); }
    VNFullMixExportManager* getFullMixExportManager() const { return fullMix.get(); }
    MultiTrackFreezeManager* getMultiTrackFreezeManager() const { return multiFreeze.get(); }
    DrumsExportManager* getDrumsExportManager() const { return drums.get(); }

private:
    // The jobs in the order their progress is looked up.
    std::array<StudioBaseExporter*, 5> jobs() const;

    std::unique_ptr<Listener> listener;
    std::unique_ptr<SingleTrackFreezeManager> singleFreeze;
    std::unique_ptr<SingleTrackExportManager> singleExport;
    std::unique_ptr<VNFullMixExportManager> fullMix;
    std::unique_ptr<MultiTrackFreezeManager> multiFreeze;
    std::unique_ptr<DrumsExportManager> drums;
};
