#include "resources/images/DrumScreenImages.h"

namespace Resources
{
namespace
{
constexpr int cymbalWidth = 24, cymbalHeight = 12;

// A cymbal seen from slightly above: a flat ellipse with a rim, its lathe rings and the bell in the middle.
ImageRecipe cymbal(std::string name, juce::Colour metal, juce::Colour rim)
{
    return {std::move(name), cymbalWidth, cymbalHeight,
            [metal, rim](juce::Graphics& g)
            {
                const juce::Rectangle<float> area(0.0f, 0.0f, float(cymbalWidth), float(cymbalHeight));
                const auto plate = area.reduced(1.0f, 2.0f);
                g.setGradientFill(juce::ColourGradient(metal.brighter(0.4f), plate.getX(), plate.getY(),
                                                       metal.darker(0.4f), plate.getRight(), plate.getBottom(),
                                                       false));
                g.fillEllipse(plate);
                g.setColour(rim);
                g.drawEllipse(plate, 1.0f);
                g.setColour(rim.withAlpha(0.5f));
                g.drawEllipse(plate.reduced(plate.getWidth() * 0.2f, plate.getHeight() * 0.2f), 0.5f);
                g.setColour(metal.brighter(0.6f));
                g.fillEllipse(juce::Rectangle<float>(5.0f, 3.0f).withCentre(plate.getCentre()));
                g.setColour(rim);
                g.fillRect(juce::Rectangle<float>(1.0f, 2.0f).withCentre(plate.getCentre().translated(0.0f, 2.0f)));
            }};
}
} // namespace

std::vector<ImageRecipe> drumScreenImages()
{
    return {cymbal("Drums_CymbalOff", juce::Colour(203, 203, 205), juce::Colour(120, 112, 96)),
            cymbal("Drums_CymbalOn", juce::Colour(43, 45, 47), juce::Colours::black)};
}

} // namespace Resources
