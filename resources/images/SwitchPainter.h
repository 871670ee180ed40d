#pragma once

#include <juce_graphics/juce_graphics.h>

// The switches and lamps of the panels.
namespace Resources
{

// A bat-handle switch on its nut, the lever at `position` −1 (down) … 1 (up); a two-state toggle is up
// when on, a three-way switch stands up, centred or down.
void paintLeverSwitch(juce::Graphics& g, juce::Rectangle<float> area, float position);
// The slide switch's lever, lit when on.
void paintSlideLever(juce::Graphics& g, juce::Rectangle<float> area, bool lit);
void paintLed(juce::Graphics& g, juce::Rectangle<float> area, bool lit);

} // namespace Resources
