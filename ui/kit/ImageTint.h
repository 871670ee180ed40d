#pragma once

#include "ui/kit/NamedImage.h"

// The tints of the controls' images, for automation highlights. Both keep the image's size, scale and
// alpha, so the tinted shape is the image's own.

// The image's opaque shape filled with the colour.
NamedImage filledImage(const NamedImage& image, juce::Colour colour);
// The colour laid over the image's opaque shape in the overlay blend mode: darks darken, lights lighten,
// and the image's shading shows through.
NamedImage overlaidImage(const NamedImage& image, juce::Colour colour);
