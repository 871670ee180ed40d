/*
 * Times a press with a one-shot timer that a release or a drag beyond the slop stops before it
 * fires.
 */
#include "ui/kit/HoldRecogniser.h"

HoldRecogniser::HoldRecogniser(juce::Component& viewToWatch, double seconds, float allowedMove)
    : view(viewToWatch), milliseconds(juce::roundToInt(seconds * 1000.0)), slop(allowedMove)
{
    view.addMouseListener(this, true);
}

HoldRecogniser::~HoldRecogniser()
{
    view.removeMouseListener(this);
}

void HoldRecogniser::mouseDown(const juce::MouseEvent& event)
{
    // Events may come from a child view, so the position is converted to the watched view, where
    // drags are measured too.
    pressed = event.getEventRelativeTo(&view).position;
    timer.start(milliseconds, [this] {
        if (onHold) onHold(pressed);
    });
}

void HoldRecogniser::mouseDrag(const juce::MouseEvent& event)
{
    if (event.getEventRelativeTo(&view).position.getDistanceFrom(pressed) > slop) timer.stop();
}

void HoldRecogniser::mouseUp(const juce::MouseEvent&)
{
    timer.stop();
}
