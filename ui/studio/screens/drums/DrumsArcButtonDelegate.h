#pragma once

#include <juce_graphics/juce_graphics.h>

class DrumsArcButton;

// Everything a user does with an arc button; coordinates are in the window's (the top-level view's).
class DrumsArcButtonDelegate
{
public:
    virtual ~DrumsArcButtonDelegate() = default;
    // Asked at the touch-down of a draggable button: may this touch become a drag?
    virtual bool onArcButtonCanDrag(DrumsArcButton& button) = 0;
    virtual void onArcButtonTouchDown(DrumsArcButton& button) = 0;
    // At touch-up when no drag was started.
    virtual void onArcButtonTouchUp(DrumsArcButton& button) = 0;
    virtual void onArcButtonTouchCancel(DrumsArcButton& button) = 0;
    // Once, with the touch-down's coordinates.
    virtual void onArcButtonDragStart(DrumsArcButton& button, juce::Point<float> at) = 0;
    // At every move while the floating shape exists, with the finger's coordinates.
    virtual void onArcButtonDragMove(DrumsArcButton& button, juce::Point<float> at) = 0;
    virtual void onArcButtonDragEnd(DrumsArcButton& button, juce::Point<float> at) = 0;
    // The length in beats of what the button stands for.
    virtual float lengthInBeatsForArcButton(DrumsArcButton& button) = 0;
};
