/*
 * Draws a level's row of lamps and the two parts of a fader. The row's direction follows from the
 * area's shape, and a lit lamp's colour from its place in the row. A lit and an unlit row with the
 * same area and step count line up exactly, as `lit` changes nothing but the colours.
 */
#include "resources/images/LevelPainter.h"

namespace Resources
{
namespace
{
// The colour of a lit step at a fraction of the level.
juce::Colour litColour(float fraction)
{
    const juce::Colour green(0xff3ad04a), yellow(0xffffd23a), red(0xffff3a2a);
    // The ramp bends at yellow: 0.3 is halfway from green to yellow, 0.6 is yellow and 0.8 is
    // halfway on to red.
    return fraction < 0.6f ? green.interpolatedWith(yellow, fraction / 0.6f)
                           : yellow.interpolatedWith(red, (fraction - 0.6f) / 0.4f);
}
} // namespace

void paintLevelSteps(juce::Graphics& g, juce::Rectangle<float> area, int steps, bool lit)
{
    // A square area counts as horizontal.
    const bool vertical = area.getHeight() > area.getWidth();
    const float pitch = (vertical ? area.getHeight() : area.getWidth()) / float(steps);
    for (int step = 0; step < steps; ++step)
    {
        // A vertical cell is placed by its top edge, hence step + 1: with a pitch of 10, step 0
        // starts 10 above the bottom.
        const auto cell =
            vertical ? juce::Rectangle<float>(area.getX(), area.getBottom() - pitch * float(step + 1),
                                              area.getWidth(), pitch)
                     : juce::Rectangle<float>(area.getX() + pitch * float(step), area.getY(), pitch,
                                              area.getHeight());
        const auto lamp = cell.reduced(vertical ? area.getWidth() * 0.1f : pitch * 0.12f,
                                       vertical ? pitch * 0.14f : area.getHeight() * 0.1f);
        // The last step reaches 1, full red: 11 steps give 0, 0.1 … 1. A single step gets 0,
        // green, instead of 0 / 0.
        const float fraction = steps > 1 ? float(step) / float(steps - 1) : 0.0f;
        const juce::Colour colour = lit ? litColour(fraction) : juce::Colour(0xff2c2c30);
        g.setGradientFill(juce::ColourGradient::vertical(colour.brighter(0.3f), lamp.getY(),
                                                         colour.darker(0.4f), lamp.getBottom()));
        g.fillRoundedRectangle(lamp, 1.0f);
    }
}

void paintCursorCap(juce::Graphics& g, juce::Rectangle<float> area)
{
    // The inset leaves room for the shadow, which lies one point lower and so ends just at the
    // area's bottom edge.
    const auto cap = area.reduced(1.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRoundedRectangle(cap.translated(0.0f, 1.0f), 2.5f);
    g.setGradientFill(juce::ColourGradient::vertical(juce::Colour(0xffe6e6ea), cap.getY(),
                                                     juce::Colour(0xff7a7a80), cap.getBottom()));
    g.fillRoundedRectangle(cap, 2.5f);
    g.setColour(juce::Colour(0xff101012));
    g.drawLine(cap.getX() + 3.0f, cap.getCentreY(), cap.getRight() - 3.0f, cap.getCentreY(), 1.5f);
}

void paintCursorTrack(juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto slot = area.reduced(area.getWidth() * 0.25f, 1.0f);
    g.setColour(juce::Colour(0xff060608));
    g.fillRoundedRectangle(slot, slot.getWidth() * 0.5f);
    g.setColour(juce::Colours::white.withAlpha(0.15f));
    g.drawRoundedRectangle(slot, slot.getWidth() * 0.5f, 0.6f);
}

} // namespace Resources
