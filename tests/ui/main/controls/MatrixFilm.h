#pragma once

#include "ui/kit/NamedImage.h"

// A film whose every pixel has its own opaque colour, made of its position, so that a frame shows which
// cell of the film it was cut from.
inline juce::Colour filmColourAt(int x, int y)
{
    return juce::Colour(static_cast<juce::uint8>(x), static_cast<juce::uint8>(y),
                        static_cast<juce::uint8>((x >> 8) | ((y >> 8) << 4)), static_cast<juce::uint8>(255));
}

inline NamedImage matrixFilm(int widthPoints, int heightPoints, float scale)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(widthPoints) * scale),
                      juce::roundToInt(static_cast<float>(heightPoints) * scale), false);
    juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.setPixelColour(x, y, filmColourAt(x, y));
    return {image, scale};
}
