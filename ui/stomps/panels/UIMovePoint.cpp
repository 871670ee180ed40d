/*
 * Runs each touch phase through the same restriction before moving the mark. These handlers change
 * the held coordinates only when the touch ends, so a locked axis stays put during a drag.
 */
#include "ui/stomps/panels/UIMovePoint.h"

void UIMovePoint::setCentre(juce::Point<float> centre)
{
    // Kept unrounded beside the component's whole-pixel position: a centre at x 10.4 stays 10.4
    // here while the component sits on 10.
    markCentre = centre;
    setCentrePosition(centre.roundToInt());
}

juce::Point<float> UIMovePoint::restrictedPointFromTouch(const juce::MouseEvent& touch) const
{
    juce::Component* pad = getParentComponent();
    if (!pad) return markCentre;
    const juce::Point<float> at = touch.getEventRelativeTo(pad).position;
    float x = juce::jlimit(0.0f, float(pad->getWidth()), at.x);
    float y = juce::jlimit(0.0f, float(pad->getHeight()), at.y);
    if (allowedDirection == verticalOnly) x = float(xHold);
    if (allowedDirection == horizontalOnly) y = float(yHold);
    return {x, y};
}

void UIMovePoint::mouseDown(const juce::MouseEvent& event)
{
    setCentre(restrictedPointFromTouch(event));
    sendValueChanged();
}

void UIMovePoint::mouseDrag(const juce::MouseEvent& event)
{
    setCentre(restrictedPointFromTouch(event));
    sendValueChanged();
}

void UIMovePoint::mouseUp(const juce::MouseEvent& event)
{
    setCentre(restrictedPointFromTouch(event));
    xHold = markCentre.x;
    yHold = markCentre.y;
}
