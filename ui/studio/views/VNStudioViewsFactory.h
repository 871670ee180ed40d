#pragma once

#include "daw/NodeKinds.h"
#include "daw/ProjectItem.h"
#include "ui/studio/views/StudioViewsFactory.h"

#include <juce_graphics/juce_graphics.h>

#include <utility>

// The studio's views factory: track -1 is the drum track, every other number an audio track. It also knows
// each audio track's clip colours and finds an audio track by its "audioTrackIndex"; the lanes, headers and
// strips it stands for are built above it (ui/studio/screens/lanes).
class VNStudioViewsFactory final : public StudioViewsFactory
{
public:
    int nodeTypeForTrack(int track) const override
    {
        return track == -1 ? QN::DAW::NodeKind::drumsTrack : QN::DAW::NodeKind::audioTrack;
    }

    // The top and bottom colours of the clips of audio track `index` (0 to 7; any other as 0).
    static std::pair<juce::Colour, juce::Colour> getColorsForTrack(int index);
    // The border of a selected clip of the track; clear for an index outside 0 to 7.
    static juce::Colour getBorderColorForTrack(int index);
    // The item of the engine's first audio track node whose "audioTrackIndex" is `index`; invalid when none.
    static QN::DAW::ProjectItem audioTrackItemForTrackIndex(int index);
};
