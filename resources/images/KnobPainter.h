#pragma once

#include <juce_graphics/juce_graphics.h>

// The turning controls: a knob's pointer runs clockwise from 7 o'clock (position 0) to 5 o'clock
// (position 1); a thumb wheel's ridges roll with its position.
namespace Resources
{

enum class KnobLook
{
    panel,       // a shaded cap with a pointer line
    chickenHead, // a pointed selector over a round skirt
};

// The pointer's angle, clockwise from 12 o'clock, in radians.
float knobAngle(float position);
void paintKnob(juce::Graphics& g, juce::Rectangle<float> area, float position, KnobLook look);
void paintWheel(juce::Graphics& g, juce::Rectangle<float> area, float position);

} // namespace Resources
