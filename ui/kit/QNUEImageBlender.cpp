/*
 * Forwards to `overlaidImage`, so both tints give the same result.
 */
#include "ui/kit/QNUEImageBlender.h"

#include "ui/kit/ImageTint.h"

NamedImage QNUEImageBlender::blendImage(const NamedImage& image, juce::Colour colour)
{
    return overlaidImage(image, colour);
}
