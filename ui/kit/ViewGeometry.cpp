/*
 * Computes rectangles cut from or fitted into others, and applies simple position and size changes
 * to components. Both rectWithScalar overloads share one helper, which takes the full width
 * separately so that the right part can be placed by the width before insets.
 */
#include "ui/kit/ViewGeometry.h"

namespace
{
juce::Rectangle<float> part(juce::Rectangle<float> area, float fullWidth, float fraction, Quadrant side,
                            float offset)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    switch (side)
    {
    case Quadrant::top:
        return {x, y + offset, w, h * fraction};
    case Quadrant::bottom:
        // For bounds of 200 by 100 at the origin, a fraction of 0.25 and an offset of 5, y is 75 -
        // 5 = 70 and the height 25.
        return {x, h * (1.0f - fraction) - offset, w, h * fraction};
    case Quadrant::left:
        return {x + offset, y, w * fraction, h};
    case Quadrant::right:
        // With a full width of 200, insets of 10 on both sides and a fraction of 0.25, x is 150
        // but the width is 180 * 0.25 = 45.
        return {fullWidth * (1.0f - fraction) - offset, y, w * fraction, h};
    }
    return {};
}
} // namespace

juce::Rectangle<float> rectWithScalar(juce::Rectangle<float> bounds, float fraction, Quadrant side,
                                      float offset)
{
    return part(bounds, bounds.getWidth(), fraction, side, offset);
}

juce::Rectangle<float> rectWithScalar(juce::Rectangle<float> bounds, float fraction, Quadrant side,
                                      juce::BorderSize<float> insets)
{
    return part(insets.subtractedFrom(bounds), bounds.getWidth(), fraction, side, 0.0f);
}

juce::Rectangle<float> adaptSize(juce::Rectangle<float> size, juce::Rectangle<float> rect)
{
    float w = size.getWidth(), h = size.getHeight();
    if (w > rect.getWidth())
    {
        const float factor = rect.getWidth() / w;
        w *= factor;
        h *= factor;
    }
    // Tests the height already scaled by the first step: 400 by 300 into 200 by 100 becomes 200 by
    // 150, then about 133 by 100. This step can only shrink the width, so the first limit still
    // holds.
    if (h > rect.getHeight())
    {
        const float factor = rect.getHeight() / h;
        w *= factor;
        h *= factor;
    }
    return size.withSize(w, h);
}

void setAbsoluteBounds(juce::Component& view, juce::Rectangle<int> rect)
{
    view.setBounds(rect);
}

void setTopLeftBounds(juce::Component& view, juce::Rectangle<int> size)
{
    view.setSize(size.getWidth(), size.getHeight());
}

void moveRelative(juce::Component& view, int dx, int dy)
{
    view.setTopLeftPosition(view.getPosition().translated(dx, dy));
}

void increaseHeight(juce::Component& view, int amount)
{
    // The top-left corner stays, so the bottom edge moves; a negative amount shrinks the view.
    view.setSize(view.getWidth(), view.getHeight() + amount);
}
