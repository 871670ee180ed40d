#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The view animations of the screens, on the desktop's animator: a view moving to a frame and fading to an
// alpha in `ms` milliseconds at an even pace. A new animation of a view takes over from the one it has.
inline void animateView(juce::Component& view, juce::Rectangle<int> frame, float alpha, int ms)
{
    juce::Desktop::getInstance().getAnimator().animateComponent(&view, frame, alpha, ms, false, 1.0, 1.0);
}

// Fading where it is, or moving at its alpha.
inline void animateAlpha(juce::Component& view, float alpha, int ms)
{
    animateView(view, view.getBounds(), alpha, ms);
}

inline void animateFrame(juce::Component& view, juce::Rectangle<int> frame, int ms)
{
    animateView(view, frame, view.getAlpha(), ms);
}
