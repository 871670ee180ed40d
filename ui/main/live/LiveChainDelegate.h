#pragma once

#include "ui/kit/PanRecogniser.h"

#include <juce_graphics/juce_graphics.h>

// Who the live chain tells of the gestures on its slots: the live screen. A slot is told by the rig section
// it shows.
class LiveChainDelegate
{
public:
    virtual ~LiveChainDelegate() = default;
    // A tap on the slot, with the slot's frame in the chain.
    virtual void liveChainSlotTapped(int section, juce::Rectangle<int> slotFrame) = 0;
    // Every pan event on the slot that is not a removal flick.
    virtual void liveChainSlotDragged(int section, const PanRecogniser::Pan& pan) = 0;
    // Whether a flick may remove the slot's model now.
    virtual bool liveChainCanRemoveModelInSlot(int section) = 0;
};
