/*
 * Flips the value on press, before value-changed handlers run.
 */
#include "ui/kit/UXSwitch.h"

void UXSwitch::mouseDown(const juce::MouseEvent&)
{
    setValue(value() != 0.0f ? 0.0f : 1.0f);
    startTimer();
    sendValueChanged();
}
