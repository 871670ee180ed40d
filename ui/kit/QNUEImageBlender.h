#pragma once

#include "ui/kit/NamedImage.h"

// Tints an image with a colour: the colour laid over the image's opaque shape in the overlay blend mode,
// so the result keeps the image's size, scale, shape and shading and takes the colour's hue where the image
// is opaque. It is the controls' overlay tint, under the name the film-strip knob uses.
class QNUEImageBlender
{
public:
    QNUEImageBlender() = delete;

    static NamedImage blendImage(const NamedImage& image, juce::Colour colour);
};
