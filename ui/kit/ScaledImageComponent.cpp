/*
 * Painting goes through a cached copy sized in physical pixels, which is then drawn back at the
 * size in points.
 */
#include "ui/kit/ScaledImageComponent.h"

void ScaledImageComponent::paint(juce::Graphics& g)
{
    const juce::Image& image = getImage();
    if (!image.isValid()) return;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto area = getImagePlacement().appliedTo(image.getBounds().toFloat(), getLocalBounds().toFloat());
    const int width = juce::roundToInt(area.getWidth() * scale),
              height = juce::roundToInt(area.getHeight() * scale);
    if (width <= 0 || height <= 0) return;
    // Images compare by the pixel data they share, not by content, so this check is cheap.
    if (scaledFrom != image || scaled.getWidth() != width || scaled.getHeight() != height)
    {
        scaled = image.rescaled(width, height, juce::Graphics::highResamplingQuality);
        scaledFrom = image;
    }
    // Where the view's size is whole pixels this is a plain copy of the scaled pixels.
    g.setOpacity(1.0f);
    // Undoes the display scale and the rounding: 33.3 points at scale 1.5 make 50 pixels, drawn at
    // 0.666 points each.
    const auto fit =
        juce::AffineTransform::scale(area.getWidth() / float(width), area.getHeight() / float(height));
    g.drawImageTransformed(scaled, fit.translated(area.getX(), area.getY()));
}
