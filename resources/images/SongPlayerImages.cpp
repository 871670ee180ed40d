#include "resources/images/SongPlayerImages.h"

namespace Resources
{
namespace
{
constexpr int thumbSize = 24;

// A round knob with a soft shading and a ring, lit in amber while held.
ImageRecipe thumb(std::string name, juce::Colour face, juce::Colour ring)
{
    return {std::move(name), thumbSize, thumbSize,
            [face, ring](juce::Graphics& g)
            {
                const juce::Rectangle<float> area(1.0f, 1.0f, thumbSize - 2.0f, thumbSize - 2.0f);
                g.setGradientFill(juce::ColourGradient(face.brighter(0.5f), area.getCentreX(), area.getY(),
                                                       face.darker(0.5f), area.getCentreX(), area.getBottom(), false));
                g.fillEllipse(area);
                g.setColour(ring);
                g.drawEllipse(area.reduced(0.5f), 1.5f);
                g.fillEllipse(juce::Rectangle<float>(6.0f, 6.0f).withCentre(area.getCentre()));
            }};
}

// A thin groove, dark below and with a faint light edge above.
ImageRecipe track()
{
    return {"Player_SliderTrack", 40, 6,
            [](juce::Graphics& g)
            {
                g.setColour(juce::Colour(12, 12, 12));
                g.fillRoundedRectangle(0.0f, 0.0f, 40.0f, 6.0f, 3.0f);
                g.setColour(juce::Colours::white.withAlpha(0.18f));
                g.drawHorizontalLine(5, 2.0f, 38.0f);
            }};
}

// The speed scale: ticks from half to double speed, the middle one long and amber at normal speed.
ImageRecipe speedBackground()
{
    constexpr int width = 300, height = 40, ticks = 21;
    return {"Player_SpeedBackground", width, height,
            [](juce::Graphics& g)
            {
                g.setColour(juce::Colour(22, 22, 22));
                g.fillRoundedRectangle(0.0f, 0.0f, float(width), float(height), 6.0f);
                for (int i = 0; i < ticks; ++i)
                {
                    const float x = 12.0f + (width - 24.0f) * float(i) / float(ticks - 1);
                    const bool middle = i == ticks / 2, end = i == 0 || i == ticks - 1;
                    g.setColour(middle ? juce::Colour(253, 164, 51) : juce::Colours::grey.withAlpha(end ? 0.9f : 0.5f));
                    const float length = middle || end ? 12.0f : 6.0f;
                    g.fillRect(x - 0.5f, float(height) - 4.0f - length, 1.0f, length);
                }
            }};
}
} // namespace

std::vector<ImageRecipe> songPlayerImages()
{
    return {thumb("Player_SliderThumbOff", juce::Colour(70, 70, 72), juce::Colour(30, 30, 30)),
            thumb("Player_SliderThumbOn", juce::Colour(240, 150, 40), juce::Colour(120, 70, 10)), track(),
            speedBackground()};
}

} // namespace Resources
