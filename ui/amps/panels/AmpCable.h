#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

// A cable picture of an amp panel at its frame in points; it takes no touch.
std::unique_ptr<juce::ImageComponent> makeAmpCable(const std::string& image, juce::Rectangle<int> frame);
// Moves a cable across to x, keeping its y and size.
void slideCableTo(juce::Component& cable, int x);
