/*
 * Builds the recipes for the presets lists' bar buttons. A glyph function only adds outline points
 * to a path, scaled to the box it gets; button() wraps one in a lambda that fills the frame, draws
 * its border and strokes the path in the ink colour. presetsScreenImages() passes three glyphs
 * through button() twice, at rest and on. The drawing waits inside each recipe's lambda, which
 * holds its width, glyph and state by value and so outlives the loop that made it.
 */
#include "resources/images/PresetsScreenImages.h"

#include <string>
#include <tuple>

namespace Resources
{
namespace
{
using Glyph = void (*)(juce::Path&, juce::Rectangle<float>);

void pencil(juce::Path& path, juce::Rectangle<float> box)
{
    // The square's side comes from the height alone, so a wider button does not stretch the
    // pencil: button() hands over a box 17 high, which gives a side of 13.6.
    const auto area = box.withSizeKeepingCentre(box.getHeight() * 0.8f, box.getHeight() * 0.8f);
    path.startNewSubPath(area.getBottomLeft());
    path.lineTo(area.getX() + area.getWidth() * 0.2f, area.getBottom());
    path.lineTo(area.getRight(), area.getY() + area.getHeight() * 0.2f);
    path.lineTo(area.getRight() - area.getWidth() * 0.2f, area.getY());
    path.lineTo(area.getX(), area.getBottom() - area.getHeight() * 0.2f);
    path.closeSubPath();
}

void plus(juce::Path& path, juce::Rectangle<float> box)
{
    const auto centre = box.getCentre();
    const float arm = box.getHeight() * 0.35f;
    path.startNewSubPath(centre.x - arm, centre.y);
    path.lineTo(centre.x + arm, centre.y);
    // A new sub-path lifts the pen; a lineTo here would join the two bars with a diagonal.
    path.startNewSubPath(centre.x, centre.y - arm);
    path.lineTo(centre.x, centre.y + arm);
}

void tray(juce::Path& path, juce::Rectangle<float> box)
{
    const auto area = box.withSizeKeepingCentre(box.getHeight() * 0.9f, box.getHeight() * 0.8f);
    const float x = area.getCentreX();
    path.startNewSubPath(x, area.getY());
    path.lineTo(x, area.getY() + area.getHeight() * 0.6f);
    path.startNewSubPath(x - area.getWidth() * 0.25f, area.getY() + area.getHeight() * 0.35f);
    path.lineTo(x, area.getY() + area.getHeight() * 0.6f);
    path.lineTo(x + area.getWidth() * 0.25f, area.getY() + area.getHeight() * 0.35f);
    // The sides stop at 55% of the height and the outline stays open, so the arrow enters from
    // above.
    path.startNewSubPath(area.getX(), area.getY() + area.getHeight() * 0.55f);
    path.lineTo(area.getX(), area.getBottom());
    path.lineTo(area.getRight(), area.getBottom());
    path.lineTo(area.getRight(), area.getY() + area.getHeight() * 0.55f);
}

// A glyph in a rounded frame: white on black at rest, black on the accent when on.
ImageRecipe button(const std::string& name, int width, Glyph glyph, bool on)
{
    return {name, width, 26,
            [width, glyph, on](juce::Graphics& g)
            {
                // The half-point inset keeps the whole 1-point border inside the image.
                const juce::Rectangle<float> frame(0.5f, 0.5f, float(width) - 1.0f, 25.0f);
                const juce::Colour ink = on ? juce::Colours::black : juce::Colours::white;
                g.setColour(on ? juce::Colour(255, 170, 0) : juce::Colours::black);
                g.fillRoundedRectangle(frame, 5.0f);
                g.setColour(on ? juce::Colour(255, 170, 0) : juce::Colours::white.withAlpha(0.6f));
                g.drawRoundedRectangle(frame, 5.0f, 1.0f);
                juce::Path path;
                glyph(path, frame.reduced(5.0f, 4.0f));
                g.setColour(ink);
                g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved,
                                                        juce::PathStrokeType::rounded));
            }};
}
} // namespace

std::vector<ImageRecipe> presetsScreenImages()
{
    std::vector<ImageRecipe> images;
    for (const auto& [name, width, glyph] :
         {std::tuple{"Presets_Edit", 38, Glyph(pencil)}, std::tuple{"Presets_Plus", 28, Glyph(plus)},
          std::tuple{"Presets_Save", 38, Glyph(tray)}})
    {
        images.push_back(button(std::string(name) + "Off", width, glyph, false));
        images.push_back(button(std::string(name) + "On", width, glyph, true));
    }
    return images;
}

} // namespace Resources
