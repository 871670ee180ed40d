#pragma once

#include "ui/kit/UXButton.h"

// A two-state switch: each touch start flips the value between 0 and 1 (lighting the control when on),
// starts the hold timer and sends value-changed; the touch end stops the timer and sends touch-up-inside.
// The base of the slide switch and the three-way switches.
class UXSwitch : public UXButton
{
protected:
    void mouseDown(const juce::MouseEvent& event) override;
};
