/*
 * Paints a carousel row's backdrop and a group's caption plate straight into the given area.
 * Neither function saves the Graphics state, so the fill or font set last stays set for the
 * caller.
 */
#include "resources/images/CarouselPainter.h"

#include "ui/kit/AppFont.h"

namespace Resources
{

void paintCarouselBackground(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill(juce::ColourGradient::vertical(juce::Colour(0xff3a3434), area.getY(),
                                                     juce::Colour(0xff1c1818), area.getBottom()));
    g.fillRect(area);
    // The shelf the covers stand on, above the caption.
    const float shelf = area.getBottom() - 30.0f;
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRect(area.getX(), shelf, area.getWidth(), 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.08f));
    // The highlight starts where the 2-high shadow ends, so the pair reads as one edge.
    g.fillRect(area.getX(), shelf + 2.0f, area.getWidth(), 1.0f);
}

void paintLogo(juce::Graphics& g, juce::Rectangle<float> area, const std::string& caption)
{
    const auto plate = area.reduced(1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.fillRoundedRectangle(plate, 4.0f);
    g.setColour(juce::Colour(0xffe6e7e8));
    // A plate 30 high gets text 18.6 high; a long caption may be squeezed to 0.6 of its width.
    g.setFont(appFont(plate.getHeight() * 0.62f, true));
    g.drawFittedText(caption, plate.reduced(4.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1,
                     0.6f);
}

} // namespace Resources
