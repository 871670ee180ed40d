/*
 * Ties the five render jobs to one shared listener and one engine source. The constructor builds
 * the listener first and hands it to each job, and the destructor takes the jobs down before it.
 * Calls that concern all jobs go through jobs(), whose order also decides whose progress is shown.
 */
#include "daw/export/VNStudioExportManager.h"

VNStudioExportManager::VNStudioExportManager(QN::DAW::Engine& engine)
    : listener(std::make_unique<Listener>()),
      singleFreeze(std::make_unique<SingleTrackFreezeManager>(engine)),
      singleExport(std::make_unique<SingleTrackExportManager>(engine)),
      fullMix(std::make_unique<VNFullMixExportManager>(engine)),
      multiFreeze(std::make_unique<MultiTrackFreezeManager>(engine)),
      drums(std::make_unique<DrumsExportManager>(engine))
{
    singleFreeze->setListener(listener.get());
    singleExport->setListener(listener.get());
    fullMix->setListener(listener.get());
    multiFreeze->setListener(listener.get());
    drums->setListener(listener.get());
}

// The managers go before the listener they report to.
VNStudioExportManager::~VNStudioExportManager()
{
    drums.reset();
    multiFreeze.reset();
    fullMix.reset();
    singleExport.reset();
    singleFreeze.reset();
}

void VNStudioExportManager::setEngineSource(DspBridgeDawExportDelegate* source)
{
    for (auto* job : jobs())
        job->setEngineSource(source);
}

float VNStudioExportManager::getProgress()
{
    // The first running job in the list answers alone; progress is not summed, and 0 is returned
    // when none runs.
    for (const auto* job : jobs())
        if (job->isRunning()) return job->getProgress();
    return 0.0f;
}

std::array<StudioBaseExporter*, 5> VNStudioExportManager::jobs() const
{
    // The order is a priority: with a drum export and a mixdown both running, getProgress reports
    // the drum export.
    return {singleFreeze.get(), drums.get(), singleExport.get(), fullMix.get(), multiFreeze.get()};
}
