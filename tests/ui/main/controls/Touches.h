#pragma once

#include "tests/ui/kit/GuiTest.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Synthetic touches on a component: a press, a drag from where the press was, a release. Positions are in the
// component's points.
inline void press(juce::Component& component, juce::Point<float> at, int clicks = 1)
{
    component.mouseDown(pointerAt(component, at, 0.0, at, {}, clicks));
}

inline void drag(juce::Component& component, juce::Point<float> from, juce::Point<float> to)
{
    component.mouseDrag(pointerAt(component, to, 0.0, from));
}

inline void release(juce::Component& component, juce::Point<float> from, juce::Point<float> at)
{
    component.mouseUp(pointerAt(component, at, 0.0, from));
}
