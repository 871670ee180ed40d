/*
 * Paints up to two soft shadows over whatever children the container holds. The setters only store
 * a flag and ask for a repaint; JUCE then calls paintOverChildren() once the children have drawn,
 * and each flag that is set adds its fill there.
 */
#include "ui/main/carousel/VNCarouselContainer.h"

#include "ui/main/carousel/VNCarouselFooter.h"

namespace
{
// A shadow from its dark edge `from` to `to`: the colour at alphas `edge`, 0.3, 0.1 and 0, evenly spaced.
juce::ColourGradient shadow(juce::Colour colour, float edge, juce::Point<float> from, juce::Point<float> to)
{
    // The end colours sit at positions 0 and 1, and the two stops added next bend the fade between
    // them. With an edge of 1.0 the alpha falls by 0.7 in the first third, then by 0.2 and 0.1.
    juce::ColourGradient gradient(colour.withAlpha(edge), from, colour.withAlpha(0.0f), to, false);
    gradient.addColour(1.0 / 3.0, colour.withAlpha(0.3f));
    gradient.addColour(2.0 / 3.0, colour.withAlpha(0.1f));
    return gradient;
}
} // namespace

VNCarouselContainer::VNCarouselContainer()
{
    setOpaque(false);
}

void VNCarouselContainer::setDisplaySideShadows(bool on)
{
    sideShadows = on;
    repaint();
}

void VNCarouselContainer::setDisplayBottomShadow(bool on)
{
    bottomShadow = on;
    repaint();
}

void VNCarouselContainer::paintOverChildren(juce::Graphics& g)
{
    if (sideShadows) paintSideShadows(g);
    if (bottomShadow) paintBottomShadow(g);
}

void VNCarouselContainer::paintSideShadows(juce::Graphics& g) const
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Rectangle<float> left = bounds.withWidth(sideShadowWidth);
    // withLeft() keeps the right edge, so in a view 200 wide this strip runs from 187 to 200.
    const juce::Rectangle<float> right = bounds.withLeft(bounds.getRight() - sideShadowWidth);
    g.setGradientFill(shadow(juce::Colours::black, 0.5f, left.getTopLeft(), left.getTopRight()));
    g.fillRect(left);
    // The points run from right to left because shadow() takes its dark edge first.
    g.setGradientFill(shadow(juce::Colours::black, 0.5f, right.getTopRight(), right.getTopLeft()));
    g.fillRect(right);
}

void VNCarouselContainer::paintBottomShadow(juce::Graphics& g) const
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Rectangle<float> bottom = bounds.withTop(bounds.getBottom() - bottomShadowHeight);
    g.setGradientFill(
        shadow(VNCarouselFooter::backgroundColour, 1.0f, bottom.getBottomLeft(), bottom.getTopLeft()));
    g.fillRect(bottom);
}
