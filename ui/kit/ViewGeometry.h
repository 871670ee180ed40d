#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Geometry of views, in points, for views without a transform.

// The side of a view's bounds a part is cut from.
enum class Quadrant
{
    top,
    bottom,
    left,
    right,
};

// The part of the bounds that is `fraction` of their height (top, bottom) or width (left, right), on that
// side, moved `offset` points inwards. The bottom and right parts are measured from the bounds' size, not
// from their origin.
juce::Rectangle<float> rectWithScalar(juce::Rectangle<float> bounds, float fraction, Quadrant side,
                                      float offset);
// The same on the bounds reduced by the insets, without an offset; the right part is measured from the
// whole width.
juce::Rectangle<float> rectWithScalar(juce::Rectangle<float> bounds, float fraction, Quadrant side,
                                      juce::BorderSize<float> insets);

// The size scaled down, keeping its proportions, first to be no wider and then no taller than the rect; a
// size that fits comes back unchanged. The origin is kept.
juce::Rectangle<float> adaptSize(juce::Rectangle<float> size, juce::Rectangle<float> rect);

// The view takes the rect's size with its centre on the rect's centre.
void setAbsoluteBounds(juce::Component& view, juce::Rectangle<int> rect);
// The view takes the size and keeps its top-left corner where it was.
void setTopLeftBounds(juce::Component& view, juce::Rectangle<int> size);
void moveRelative(juce::Component& view, int dx, int dy);
void increaseHeight(juce::Component& view, int amount);
