#pragma once

#include "daw/NodeKinds.h"
#include "ui/studio/views/StudioViewsFactory.h"

// The studio's views factory: track -1 is the drum track, every other number an audio track.
class VNStudioViewsFactory final : public StudioViewsFactory
{
public:
    int nodeTypeForTrack(int track) const override
    {
        return track == -1 ? QN::DAW::NodeKind::drumsTrack : QN::DAW::NodeKind::audioTrack;
    }
};
