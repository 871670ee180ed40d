#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a linear slider draws its thumb, in the slider's coordinates: a square of the look's thumb radius
// about the point of the slider's value on its track.
juce::Rectangle<float> sliderThumbBounds(juce::Slider& slider);
