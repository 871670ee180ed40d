/*
 * Zooms by putting a scale transform on the content and sizing a holder to the transformed bounds,
 * which gives the viewport its scroll range. Pinch, ctrl-wheel and limit changes all go through
 * setZoomScale, the one place where the scale changes.
 */
#include "ui/kit/ZoomViewport.h"

#include <cmath>

void ZoomViewport::Holder::childBoundsChanged(juce::Component* child)
{
    setSize(child->getBoundsInParent().getRight(), child->getBoundsInParent().getBottom());
}

ZoomViewport::ZoomViewport()
{
    setViewedComponent(&holder, false);
}

ZoomViewport::~ZoomViewport()
{
    // The holder is a member and is destroyed before the base viewport, so it is detached first.
    setViewedComponent(nullptr, false);
}

void ZoomViewport::setZoomedContent(juce::Component* newContent)
{
    holder.removeAllChildren();
    content = newContent;
    if (content == nullptr) return;
    holder.addAndMakeVisible(content);
    content->setTopLeftPosition(0, 0);
    setZoomScale(scale);
}

void ZoomViewport::setScaleLimits(float newLeast, float newGreatest)
{
    least = newLeast;
    // Keeps the range in order for jlimit. Limits must be above zero, because setZoomScale divides
    // by the scale.
    greatest = juce::jmax(newLeast, newGreatest);
    setZoomScale(scale);
}

void ZoomViewport::setZoomScale(float newScale, juce::Point<float> anchor)
{
    const float clamped = juce::jlimit(least, greatest, newScale);
    // Finds the anchored content point with the old scale, so it must come before the assignment.
    // With view position 100, anchor 50 and scale 1 going to 2, the point is 150 and the new
    // position 300 - 50 = 250.
    const juce::Point<float> under = (getViewPosition().toFloat() + anchor) / scale;
    scale = clamped;
    if (content == nullptr) return;
    content->setTransform(juce::AffineTransform::scale(scale));
    // The holder needs its new size before the scroll below, which is limited by it.
    holder.childBoundsChanged(content);
    setViewPosition((under * scale - anchor).roundToInt());
}

void ZoomViewport::mouseMagnify(const juce::MouseEvent& event, float factor)
{
    setZoomScale(scale * factor, event.getEventRelativeTo(this).position);
}

void ZoomViewport::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (!event.mods.isCtrlDown()) return juce::Viewport::mouseWheelMove(event, wheel);
    // The exponential makes equal steps up and down cancel out.
    setZoomScale(scale * std::exp(wheel.deltaY), event.getEventRelativeTo(this).position);
}
