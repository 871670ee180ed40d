#pragma once

#include "tests/ui/kit/GuiTest.h"

// A click as a user makes it, delivered by the message loop.
inline void click(juce::Button& button)
{
    button.triggerClick();
    runUntil([] { return false; }, 0.02);
}
