#pragma once

#include <juce_graphics/juce_graphics.h>

class StudioClip;

// The lane behind its clip views: what a selection and a menu request of one of them does.
class ClipActionDelegate
{
public:
    virtual ~ClipActionDelegate() = default;
    // The clip's selection becomes `selected`; the clip views only ever send true.
    virtual void clipSelectionChanged(bool selected, StudioClip& clip) = 0;
    // The clip's action menu at `point` (clip coordinates); the default shows none.
    virtual void displayMenuForClip(StudioClip& /*clip*/, juce::Point<float> /*point*/) {}
    // A press held still on the clip began (true) or ended with its release or its drag (false).
    virtual void clipLongPressChanged(StudioClip& /*clip*/, bool /*began*/) {}
};
