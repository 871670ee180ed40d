// The studio manager's time scale: timeline x, samples and beats, the grid, the project's length and the
// layout sizes of the studio screens.
#include "app/storage/DeviceInfo.h"
#include "daw/DawIdentifiers.h"
#include "daw/Transport.h"
#include "daw/export/StudioExportManager.h"
#include "platform/UserDefaults.h"
#include "ui/studio/manager/CurrentProject.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/timeline/StudioLayoutMetrics.h"
#include "ui/studio/timeline/TimelineScale.h"
#include "ui/studio/timeline/TimelineScrollView.h"

namespace IDs = QN::DAW::IDs;

namespace
{
TimelineScale scaleOf(const StudioManager& manager)
{
    const auto* view = manager.timelineScrollView();
    return {.duration = manager.getProjectDuration(),
            .sampleRate = manager.getProjectSampleRate(),
            .bpm = manager.getBpm(),
            .width = view != nullptr ? float(view->getContentWidth()) : 0.0f};
}

// The timeline's length, in tenths of a second, into the project, the transport and the manager.
void setProjectLength(StudioManager& manager, int64_t tenths)
{
    storeInPlaylist(IDs::projectLength, juce::int64(tenths));
    engineTransport().setProjectLength(int(tenths));
    manager.setProjectDuration(float(tenths) / 10.0f);
}

// This system has no tablet idiom to read: it lays the studio out as a phone does.
StudioLayoutMetrics deviceLayout()
{
    return studioLayoutMetrics(false, QNUEDeviceInfo::isiPhone4ScreenSize());
}
} // namespace

float StudioManager::getSampleByX(float x) const
{
    return scaleOf(*this).getSampleByX(x);
}

float StudioManager::getXBySample(float sample) const
{
    return scaleOf(*this).getXBySample(sample);
}

float StudioManager::getXByBeat(float beat) const
{
    return scaleOf(*this).getXByBeat(beat);
}

float StudioManager::getSampleByBeat(float beat) const
{
    return scaleOf(*this).getSampleByBeat(beat);
}

float StudioManager::getBeatBySample(float sample) const
{
    return scaleOf(*this).getBeatBySample(sample);
}

float StudioManager::getSnappedSample(float sample) const
{
    return isGridActive() ? scaleOf(*this).getSnappedSample(sample) : sample;
}

void StudioManager::setGridActive(bool on)
{
    defaults.set(gridOnKey, on);
    defaults.synchronize();
}

bool StudioManager::isGridActive() const
{
    return defaults.boolForKey(gridOnKey);
}

bool StudioManager::projectLengthChanged()
{
    const auto playlist = currentPlaylist();
    if (!playlist.isValid()) return false;
    const auto length = lengthForPlayHead(juce::int64(playlist.getProperty(IDs::projectLength)),
                                          getProjectSampleRate(), getPosition());
    if (!length) return false;
    setProjectLength(*this, *length);
    return true;
}

void StudioManager::updateProjectDuration()
{
    if (!currentPlaylist().isValid() || exporter == nullptr) return;
    if (const auto length =
            lengthForProjectEnd(duration, getProjectSampleRate(), exporter->getProjectEndSample()))
        setProjectLength(*this, *length);
}

float StudioManager::preferredInitialZoom()
{
    return deviceLayout().initialZoom;
}

float StudioManager::preferredHeadersWidth()
{
    return deviceLayout().headersWidth;
}

float StudioManager::preferredStripWidth()
{
    return deviceLayout().stripWidth;
}

float StudioManager::preferredWoodWidth()
{
    return deviceLayout().woodWidth;
}

double StudioManager::preferredTrackHeight()
{
    return deviceLayout().trackHeight;
}
