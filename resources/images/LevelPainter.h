#pragma once

#include <juce_graphics/juce_graphics.h>

// The level controls' steps and the fader's parts.
namespace Resources
{

// `steps` steps side by side along the longer side of the area (from the left, or from the bottom when
// the area is taller than wide), lit in the level's colours from green to red, or all dark when unlit.
void paintLevelSteps(juce::Graphics& g, juce::Rectangle<float> area, int steps, bool lit);
void paintCursorCap(juce::Graphics& g, juce::Rectangle<float> area);
void paintCursorTrack(juce::Graphics& g, juce::Rectangle<float> area);

} // namespace Resources
