#pragma once

#include "ui/studio/items/ItemWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The base of a track's header beside the lanes on the tablet: the track's node and number. The audio track
// header derives from it; the base, which the drum track has for now, shows nothing.
class StudioHeaderView : public juce::Component
{
public:
    StudioHeaderView(const QN::DAW::ProjectItem& track, int index)
        : itemWrapper(std::make_unique<ItemWrapper>(track)), trackIndex(index)
    {
    }

    ItemWrapper& getItemWrapper() const { return *itemWrapper; }
    int getTrackIndex() const { return trackIndex; }
    void setTrackIndex(int index) { trackIndex = index; }

private:
    std::unique_ptr<ItemWrapper> itemWrapper;
    int trackIndex;
};
