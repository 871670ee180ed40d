/*
 * Steps a selector round its pictures and, for the push button, swaps in the held picture until
 * release.
 */
#include "ui/amps/panels/CorwinThreeWaySwitch.h"

void CorwinThreeWaySwitch::nextState()
{
    setInternalState(state + 1 < int(names.size()) ? state + 1 : 0);
}

void CorwinMomentaryThreeWaySwitch::setInternalState(int position)
{
    CorwinThreeWaySwitch::setInternalState(position);
    if (isPressed && !altImage.empty()) showPicture(altImage);
}

void CorwinMomentaryThreeWaySwitch::mouseDown(const juce::MouseEvent& event)
{
    // Set before the base call, so that a position change made during it already finds the button
    // held.
    isPressed = true;
    CorwinThreeWaySwitch::mouseDown(event);
}

void CorwinMomentaryThreeWaySwitch::mouseUp(const juce::MouseEvent& event)
{
    isPressed = false;
    CorwinThreeWaySwitch::mouseUp(event);
    // With isPressed cleared, sets the current position again through the base version, which
    // skips the held picture.
    CorwinThreeWaySwitch::setInternalState(state);
}
