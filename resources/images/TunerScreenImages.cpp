/*
 * Makes the tuner's two backgrounds, the glass over one of them and the green centre line. The
 * public function defines one rectangle per display and passes it to the recipes that need it, so
 * the frame and the reflection line up when the images are laid over each other.
 */
#include "resources/images/TunerScreenImages.h"

namespace Resources
{
namespace
{
constexpr int panelWidth = 320, panelHeight = 396;

// A dark brushed panel with a bevelled frame around the display.
ImageRecipe backdrop(std::string name, juce::Rectangle<float> display)
{
    return {std::move(name), panelWidth, panelHeight,
            [display](juce::Graphics& g)
            {
                g.setGradientFill(juce::ColourGradient(juce::Colour(44, 44, 46), 0.0f, 0.0f, juce::Colour(14, 14, 15),
                                                       0.0f, float(panelHeight), false));
                g.fillAll();
                g.setColour(juce::Colours::white.withAlpha(0.03f));
                // One faint line in every three rows, 132 over the panel's height, gives the
                // brushed look.
                for (int y = 0; y < panelHeight; y += 3) g.drawHorizontalLine(y, 0.0f, float(panelWidth));
                g.setColour(juce::Colours::black);
                g.fillRoundedRectangle(display.expanded(3.0f), 6.0f);
                g.setColour(juce::Colours::white.withAlpha(0.12f));
                // A one-point stroke centred 3.5 points out covers the ring from 3 to 4 points,
                // just outside the black surround.
                g.drawRoundedRectangle(display.expanded(3.5f), 6.0f, 1.0f);
            }};
}

// A faint reflection across the upper part of the display.
ImageRecipe glass(std::string name, juce::Rectangle<float> display)
{
    return {std::move(name), panelWidth, panelHeight,
            [display](juce::Graphics& g)
            {
                juce::Path shine;
                shine.addRoundedRectangle(display.withHeight(display.getHeight() * 0.45f), 6.0f);
                // The gradient turns transparent exactly where the shape ends, so no lower edge
                // shows. For a display at 88 that is 270 high, both end at 209.5.
                g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.08f), 0.0f, display.getY(),
                                                       juce::Colours::transparentWhite, 0.0f,
                                                       display.getY() + display.getHeight() * 0.45f, false));
                g.fillPath(shine);
            }};
}

ImageRecipe middleLine()
{
    return {"Keenpitch_LiveMiddle-568h", 60, panelHeight,
            [](juce::Graphics& g)
            {
                // The bar is centred in the 60-point image (27 + 3 = 30). Its top of 100 and
                // height of 196 repeat those of liveDisplay below, so they must change together.
                const juce::Rectangle<float> bar(27.0f, 100.0f, 6.0f, 196.0f);
                g.setColour(juce::Colour(25, 149, 27).withAlpha(0.35f));
                // The glow widens the bar sideways only, to 14 points, and so stays within the
                // display's height.
                g.fillRoundedRectangle(bar.expanded(4.0f, 0.0f), 5.0f);
                g.setColour(juce::Colour(60, 230, 70));
                g.fillRoundedRectangle(bar, 3.0f);
            }};
}

} // namespace

std::vector<ImageRecipe> tunerScreenImages()
{
    const juce::Rectangle<float> seismograph(6.0f, 88.0f, 310.0f, 270.0f);
    const juce::Rectangle<float> liveDisplay(3.0f, 100.0f, 314.0f, 196.0f);
    return {backdrop("Keenpitch_StudioBackground-568h", seismograph), glass("Keenpitch_StudioGlass-568h", seismograph),
            backdrop("Keenpitch_LiveBackground-568h", liveDisplay), middleLine()};
}

} // namespace Resources
