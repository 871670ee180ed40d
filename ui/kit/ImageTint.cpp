/*
 * Recolours images pixel by pixel: both tints hand a colour function to one shared loop, which
 * works on a private copy and restores each pixel's alpha.
 */
#include "ui/kit/ImageTint.h"

namespace
{
// A blend of 0.5 leaves the base as it is. A blend of 1.0 takes 0.25 to 0.5 and 0.75 to 1.0, and
// the two branches meet at a base of 0.5.
float overlay(float base, float blend)
{
    return base < 0.5f ? 2.0f * base * blend : 1.0f - 2.0f * (1.0f - base) * (1.0f - blend);
}

// A copy of the image with each pixel's unpremultiplied colour replaced by `mix(pixel)`; alpha is kept.
template <typename Mix> NamedImage mapped(const NamedImage& source, Mix mix)
{
    if (!source.isValid()) return source;
    juce::Image image = source.image.convertedToFormat(juce::Image::ARGB);
    // An image already in ARGB comes back from the conversion sharing its pixels with the source,
    // so without this copy the tint would be painted into the original.
    image.duplicateIfShared();
    juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const juce::Colour pixel = pixels.getPixelColour(x, y);
            if (pixel.getAlpha() == 0) continue;
            pixels.setPixelColour(x, y, mix(pixel).withAlpha(pixel.getAlpha()));
        }
    return {image, source.scale};
}
} // namespace

NamedImage filledImage(const NamedImage& image, juce::Colour colour)
{
    // The colour's alpha sets the strength: 1 replaces the pixel's colour outright and 0 leaves it
    // alone.
    return mapped(image, [colour](juce::Colour pixel) { return pixel.interpolatedWith(colour, colour.getFloatAlpha()); });
}

NamedImage overlaidImage(const NamedImage& image, juce::Colour colour)
{
    return mapped(image, [colour](juce::Colour pixel) {
        const juce::Colour blended = juce::Colour::fromFloatRGBA(overlay(pixel.getFloatRed(), colour.getFloatRed()),
                                                                 overlay(pixel.getFloatGreen(), colour.getFloatGreen()),
                                                                 overlay(pixel.getFloatBlue(), colour.getFloatBlue()), 1.0f);
        return pixel.interpolatedWith(blended, colour.getFloatAlpha());
    });
}
