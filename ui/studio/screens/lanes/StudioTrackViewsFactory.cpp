/*
 * Turns the current project's track nodes into lanes, headers and channel strips. Each builder
 * looks the node up first and makes nothing for a track that isn't valid, so callers get shorter
 * lists or a null strip. The drum track is handled apart from the audio tracks, which are walked
 * by index up to StudioTrackNodes::count(). The callers own what is returned.
 */
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"

#include "app/storage/DeviceInfo.h"
#include "ui/kit/ImageStore.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/lanes/StudioAudioTrack.h"
#include "ui/studio/screens/drums/DrumsHeaderViewController.h"
#include "ui/studio/screens/lanes/StudioDrumsTrack.h"
#include "ui/studio/screens/lanes/StudioHeaderView.h"
#include "ui/studio/screens/strips/AudioHeaderViewController.h"
#include "ui/studio/screens/strips/DrumsChannelStrip.h"
#include "ui/studio/screens/strips/VNAudioChannelStripViewController.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

namespace
{
std::unique_ptr<StudioHeaderView> drumsHeaderOf(const QN::DAW::ProjectItem& track)
{
    return track.isValid() ? std::make_unique<DrumsHeaderViewController>(track) : nullptr;
}

QN::DAW::ProjectItem drumTrack() { return StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack); }
} // namespace

std::vector<std::shared_ptr<StudioTrack>> tracksViewsForCurrentProject(StudioManager& manager, ClipCopyBuffer& copyBuffer,
                                                                       AudioClipActionDelegate* audioClipActions)
{
    std::vector<std::shared_ptr<StudioTrack>> lanes;
    // The arrangement's drum lane is registered with the manager, where the docked drum screen finds it.
    if (const auto drums = drumTrack(); drums.isValid())
    {
        auto lane = StudioDrumsTrack::make(manager, drums);
        // The manager gets a plain pointer while the returned vector holds the lane. It has to be
        // passed before the move below, which leaves `lane` null.
        manager.setStudioDrumsTrack(lane.get());
        lanes.push_back(std::move(lane));
    }
    for (int i = 0; i < StudioTrackNodes::count(); ++i)
    {
        const auto track = VNStudioViewsFactory::audioTrackItemForTrackIndex(i);
        // A missing track leaves no gap in the list, so a lane's place can differ from i + 1,
        // while its colours still go by i.
        if (!track.isValid()) continue;
        auto lane = StudioAudioTrack::make(manager, track, copyBuffer);
        lane->setAudioClipsActionDelegate(audioClipActions);
        lane->setClipsColors(VNStudioViewsFactory::getColorsForTrack(i));
        lane->setSelectedBorderColor(VNStudioViewsFactory::getBorderColorForTrack(i));
        lanes.push_back(std::move(lane));
    }
    return lanes;
}

// The headers stand only on the tablet, as wide as its header column and level with the lanes.
std::vector<std::unique_ptr<StudioHeaderView>> headersViewsForCurrentProject()
{
    const auto layout = StudioManager::preferredLayout(Idiom::tablet);
    const int width = int(layout.headersWidth);
    const int headerHeight = int(layout.trackHeight);
    std::vector<std::unique_ptr<StudioHeaderView>> headers;
    if (auto drums = drumsHeaderOf(drumTrack()))
    {
        drums->setBounds(0, 0, width, headerHeight);
        headers.push_back(std::move(drums));
    }
    for (int i = 0; i < StudioTrackNodes::count(); ++i)
        if (const auto track = VNStudioViewsFactory::audioTrackItemForTrackIndex(i); track.isValid())
        {
            auto header = std::make_unique<AudioHeaderViewController>(track, i);
            // Placed by track index and not by the number of headers so far: with lanes 80 points
            // high, audio track 0 stands at 80 and track 2 at 240. The top row stays free when
            // there is no drum track.
            header->setBounds(0, headerHeight * (i + 1), width, headerHeight);
            headers.push_back(std::move(header));
        }
    return headers;
}

// Strip 0 is the drum strip and the others are shifted by one: strip 3 gives the mixer strip of
// audio track 2.
std::unique_ptr<ChannelStrip> studioChannelStripForTrack(int strip)
{
    if (strip != 0) return mixerChannelStripForTrack(strip - 1);
    if (!drumTrack().isValid()) return nullptr;
    return std::make_unique<DrumsChannelStrip>(ImageStore::shared().idiom());
}

std::unique_ptr<ChannelStrip> mixerChannelStripForTrack(int audioTrack)
{
    if (!VNStudioViewsFactory::audioTrackItemForTrackIndex(audioTrack).isValid()) return nullptr;
    return std::make_unique<VNAudioChannelStripViewController>(audioTrack, ImageStore::shared().idiom(),
                                                               QNUEDeviceInfo::isiPhone4ScreenSize());
}
