#pragma once

#include "daw/export/DrumsExportManager.h"
#include "daw/export/FullMixExportManagerListener.h"
#include "daw/export/SingleTrackExportManager.h"
#include "daw/export/StudioFreezeDelegate.h"
#include "daw/freeze/MultiTrackFreezeManager.h"
#include "daw/freeze/SingleTrackFreezeManager.h"

namespace QN::Products::VN4IP::Studio::Audio
{

// Everything the freeze jobs, the single-track export and the mixdown report.
class ExportManagerListener : public SingleTrackFreezeManagerListener,
                              public SingleTrackExportManagerListener,
                              public FullMixExportManagerListener,
                              public MultiTrackFreezeManagerListener
{
};

} // namespace QN::Products::VN4IP::Studio::Audio

namespace QN::Products::VN4IP::Studio::VN
{

// Turns the jobs' reports into the studio's notifications, always posted on the main thread: reports from
// the render thread or a cancelling thread move there through the main queue, with the path copied.
class ExportManagerListener final : public Audio::ExportManagerListener, public DrumsExportManagerListener
{
public:
    // The studio that loads track presets and settles its tracks after a freeze; not owned, may be null.
    void setStudio(StudioFreezeDelegate* delegate) { studio = delegate; }

    void singleTrackFreezeEnded() override;
    void singleTrackExportEnded(const juce::String& path) override;
    void singleTrackExportAborted() override {}
    void fullMixExportEnded(const juce::String& path) override;
    void fullMixExportAborted() override {}
    void loadTrackPreset(int trackIndex) override;
    void multiTrackFreezeEnded() override;
    void drumsExportEnded(const juce::String& path) override;

private:
    StudioFreezeDelegate* studio = nullptr;
};

} // namespace QN::Products::VN4IP::Studio::VN
