#pragma once

#include <juce_graphics/juce_graphics.h>

#include <span>
#include <string_view>

// The characters of a seven-segment display: lit segments over the dim ones, a sharp, a decimal point and
// two arrows.
namespace Resources
{

// Every character a digit display shows, as it is named in the images ("Digit" + the character).
std::span<const char* const> digitCharacters();
void paintDigit(juce::Graphics& g, juce::Rectangle<float> area, std::string_view character);

} // namespace Resources
