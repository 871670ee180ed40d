#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

// The carousel's own images: the background of a row and the logo of a group.
namespace Resources
{

void paintCarouselBackground(juce::Graphics& g, juce::Rectangle<float> area);
void paintLogo(juce::Graphics& g, juce::Rectangle<float> area, const std::string& caption);

} // namespace Resources
