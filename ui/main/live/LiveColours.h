#pragma once

#include "app/core/AppManager.h"

#include <juce_graphics/juce_graphics.h>

// The colours the core prefers for the live screens' widgets and pedal links, as the screens draw them.
inline juce::Colour juceColour(const AppManager::Colour& c)
{
    return juce::Colour::fromFloatRGBA(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}
