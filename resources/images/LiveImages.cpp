/*
 * Pairs each image's name and size with a closure that draws it on demand. The round buttons share
 * one face painter that takes the symbol as a callback, and the slider's track and fill share one
 * bar painter, so both cover the same rectangle. The sizes appear twice, in the recipe and in its
 * closure, and have to agree or the drawing no longer fits its image.
 */
#include "resources/images/LiveImages.h"
#include "ui/kit/WidgetsColour.h"

namespace Resources
{
namespace
{

void paintBackground(juce::Graphics& g, float width, float height)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(34, 34, 36), 0.0f, 0.0f, juce::Colour(6, 6, 8), 0.0f,
                                           height, false));
    g.fillRect(0.0f, 0.0f, width, height);
}

// A round button face with its symbol drawn by `symbol` inside the given area.
void paintRoundButton(juce::Graphics& g, float size,
                      const std::function<void(juce::Rectangle<float>)>& symbol)
{
    const juce::Rectangle<float> face(1.0f, 1.0f, size - 2.0f, size - 2.0f);
    g.setColour(juce::Colour(40, 40, 42));
    g.fillEllipse(face);
    g.setColour(juce::Colour(90, 90, 92));
    g.drawEllipse(face, 1.5f);
    // Has to be set before the symbol is drawn: the cross and the sliders choose no colour of
    // their own.
    g.setColour(widgetsColour);
    // On a 48 point button the face is 46 wide and the symbol gets the middle 17.2, 14.4 in from
    // each side.
    symbol(face.reduced(size * 0.3f));
}

void paintCross(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.drawLine({area.getTopLeft(), area.getBottomRight()}, 2.5f);
    g.drawLine({area.getTopRight(), area.getBottomLeft()}, 2.5f);
}

// Three sliders: the settings' sign.
void paintSliders(juce::Graphics& g, juce::Rectangle<float> area)
{
    for (int i = 0; i < 3; ++i)
    {
        // The lines lie at 0.15, 0.5 and 0.85 of the height, evenly about the middle.
        const float y = area.getY() + area.getHeight() * (0.15f + 0.35f * float(i));
        g.drawLine(area.getX(), y, area.getRight(), y, 1.5f);
        const float knob = area.getX() + area.getWidth() * (i == 1 ? 0.7f : 0.3f);
        g.fillEllipse(juce::Rectangle<float>(5.0f, 5.0f).withCentre({knob, y}));
    }
}

void paintBar(juce::Graphics& g, float width, float height, bool lit)
{
    // Half a point of inset keeps the one point outline, which is centred on this edge, wholly
    // inside the image.
    const juce::Rectangle<float> bar(0.5f, 0.5f, width - 1.0f, height - 1.0f);
    if (lit)
    {
        g.setGradientFill(
            juce::ColourGradient(widgetsColour.darker(0.4f), 0.0f, 0.0f, widgetsColour, width, 0.0f, false));
        g.fillRoundedRectangle(bar, 3.0f);
        return;
    }
    g.setColour(juce::Colour(24, 24, 24));
    g.fillRoundedRectangle(bar, 3.0f);
    g.setColour(juce::Colour(70, 70, 70));
    g.drawRoundedRectangle(bar, 3.0f, 1.0f);
}
} // namespace

std::vector<ImageRecipe> liveImages()
{
    return {
        {"LiveBackground", 1024, 768, [](juce::Graphics& g) { paintBackground(g, 1024.0f, 768.0f); }},
        {"LiveCloseButton", 48, 48,
         [](juce::Graphics& g) { paintRoundButton(g, 48.0f, [&g](auto area) { paintCross(g, area); }); }},
        {"LiveSettingsButton", 48, 48,
         [](juce::Graphics& g) { paintRoundButton(g, 48.0f, [&g](auto area) { paintSliders(g, area); }); }},
        {"BoardSliderTrack", 200, 16, [](juce::Graphics& g) { paintBar(g, 200.0f, 16.0f, false); }},
        {"BoardSliderFill", 200, 16, [](juce::Graphics& g) { paintBar(g, 200.0f, 16.0f, true); }},
    };
}

} // namespace Resources
