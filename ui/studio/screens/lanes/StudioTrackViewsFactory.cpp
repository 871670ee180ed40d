#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"

#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/lanes/StudioAudioTrack.h"
#include "ui/studio/screens/lanes/StudioDrumsTrack.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

std::vector<std::shared_ptr<StudioTrack>> tracksViewsForCurrentProject(StudioManager& manager, ClipCopyBuffer& copyBuffer,
                                                                       AudioClipActionDelegate* audioClipActions)
{
    std::vector<std::shared_ptr<StudioTrack>> lanes;
    if (const auto drums = StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack); drums.isValid())
        lanes.push_back(StudioDrumsTrack::make(manager, drums));
    for (int i = 0; i < StudioTrackNodes::count(); ++i)
    {
        const auto track = VNStudioViewsFactory::audioTrackItemForTrackIndex(i);
        if (!track.isValid()) continue;
        auto lane = StudioAudioTrack::make(manager, track, copyBuffer);
        lane->setAudioClipsActionDelegate(audioClipActions);
        lane->setClipsColors(VNStudioViewsFactory::getColorsForTrack(i));
        lane->setSelectedBorderColor(VNStudioViewsFactory::getBorderColorForTrack(i));
        lanes.push_back(std::move(lane));
    }
    return lanes;
}
