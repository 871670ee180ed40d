#pragma once

#include "ui/kit/NamedImage.h"

// An image of one colour, `width` x `height` points at two pixels a point.
inline NamedImage solidImage(float width, float height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(width * 2.0f), juce::roundToInt(height * 2.0f),
                      true);
    juce::Graphics(image).fillAll(colour);
    return {image, 2.0f};
}
