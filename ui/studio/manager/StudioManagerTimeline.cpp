// The studio manager's time scale: timeline x, samples and beats, the grid, the project's length and the
// layout sizes of the studio screens.
#include "app/storage/DeviceInfo.h"
#include "daw/DawIdentifiers.h"
#include "daw/Transport.h"
#include "daw/export/StudioExportManager.h"
#include "platform/services/UserDefaults.h"
#include "ui/studio/manager/CurrentProject.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/timeline/StudioLayoutMetrics.h"
#include "ui/studio/timeline/TimelineScale.h"
#include "ui/studio/timeline/TimelineScrollView.h"

namespace IDs = QN::DAW::IDs;

// Built afresh on each call, so conversions follow a change of tempo, sample rate, length or
// content width at once. Without a scroll view the width is 0.
TimelineScale StudioManager::timeScale() const
{
    return {.duration = current.projectDuration,
            .sampleRate = getProjectSampleRate(),
            .bpm = getBpm(),
            .width = scrollView != nullptr ? float(scrollView->getContentWidth()) : 0.0f};
}

// The length is kept in three places that must agree: the playlist, the transport and the
// manager's state. The first two take tenths of a second, the last seconds: 3600 tenths become
// 360.0.
void StudioManager::setProjectLength(int64_t tenths)
{
    storeInPlaylist(IDs::projectLength, juce::int64(tenths));
    engineTransport().setProjectLength(int(tenths));
    current.projectDuration = float(tenths) / 10.0f;
}

float StudioManager::getSampleByX(float x) const
{
    return timeScale().getSampleByX(x);
}

float StudioManager::getXBySample(float sample) const
{
    return timeScale().getXBySample(sample);
}

float StudioManager::getXByBeat(float beat) const
{
    return timeScale().getXByBeat(beat);
}

float StudioManager::getSampleByBeat(float beat) const
{
    return timeScale().getSampleByBeat(beat);
}

float StudioManager::getBeatBySample(float sample) const
{
    return timeScale().getBeatBySample(sample);
}

// With the grid off the sample comes back unchanged.
float StudioManager::getSnappedSample(float sample) const
{
    return isGridActive() ? timeScale().getSnappedSample(sample) : sample;
}

// The grid switch lives in the user defaults, not in the project, so it carries over from one
// project to the next.
void StudioManager::setGridActive(bool on)
{
    defaults.set(gridOnKey, on);
    defaults.synchronize();
}

bool StudioManager::isGridActive() const
{
    return defaults.boolForKey(gridOnKey);
}

// Sets a new length if the play head's position calls for one, and returns true just in that case.
bool StudioManager::projectLengthChanged()
{
    const auto playlist = currentPlaylist();
    if (!playlist.isValid()) return false;
    // This takes the stored length in tenths, whereas updateProjectDuration passes the duration in
    // seconds.
    const auto length = lengthForPlayHead(juce::int64(playlist.getProperty(IDs::projectLength)),
                                          getProjectSampleRate(), getPosition());
    if (!length) return false;
    setProjectLength(*length);
    return true;
}

void StudioManager::updateProjectDuration()
{
    // The export manager is checked here because projectEndSample uses it unchecked.
    if (!currentPlaylist().isValid() || links.exportManager == nullptr) return;
    if (const auto length =
            lengthForProjectEnd(current.projectDuration, getProjectSampleRate(), projectEndSample()))
        setProjectLength(*length);
}

// Needs an export manager; callers check for it first.
int64_t StudioManager::projectEndSample() const
{
    return links.exportManager->getProjectEndSample();
}

StudioLayoutMetrics StudioManager::preferredLayout(Idiom idiom)
{
    return studioLayoutMetrics(idiom == Idiom::tablet, QNUEDeviceInfo::isiPhone4ScreenSize());
}
