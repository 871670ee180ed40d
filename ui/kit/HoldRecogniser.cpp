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
    pressed = event.getEventRelativeTo(&view).position;
    startTimer(milliseconds);
}

void HoldRecogniser::mouseDrag(const juce::MouseEvent& event)
{
    if (event.getEventRelativeTo(&view).position.getDistanceFrom(pressed) > slop) stopTimer();
}

void HoldRecogniser::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void HoldRecogniser::timerCallback()
{
    stopTimer();
    if (onHold) onHold(pressed);
}
