#pragma once

#include <juce_graphics/juce_graphics.h>

// An image with its scale: `scale` pixels per point, so that a frame drawn at twice the resolution keeps
// its size on screen. Sizes of views are in points.
struct NamedImage
{
    juce::Image image;
    float scale = 1.0f;

    bool isValid() const { return image.isValid(); }
    float width() const { return static_cast<float>(image.getWidth()) / scale; }
    float height() const { return static_cast<float>(image.getHeight()) / scale; }
    juce::Rectangle<float> pointBounds() const { return {width(), height()}; }
};
