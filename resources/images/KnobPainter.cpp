/*
 * Paints one position of a turning control into the area it is given, so the functions can serve
 * as frames of a film. A knob is built in layers, from the shadow up to the pointer line, and
 * `knobAngle` turns its position into the angle for either look. The wheel has no pointer and
 * derives its ridges' angles from the position itself.
 */
#include "resources/images/KnobPainter.h"

#include <cmath>

namespace Resources
{
namespace
{
constexpr float sweep = juce::MathConstants<float>::pi * 5.0f / 3.0f; // 7 to 5 o'clock: 300 degrees

void paintShadow(juce::Graphics& g, juce::Rectangle<float> cap)
{
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    // In a square area the shadow is not cut off: it reaches 0.09 of the cap's width below the
    // cap, about 0.076 of the area, and `paintKnob` leaves 0.08.
    g.fillEllipse(cap.translated(0.0f, cap.getHeight() * 0.06f).expanded(cap.getWidth() * 0.03f));
}

// A cap lit from the top left: a radial gradient and a darker rim.
void paintCap(juce::Graphics& g, juce::Rectangle<float> cap, juce::Colour light, juce::Colour dark)
{
    juce::ColourGradient shade(light, cap.getX() + cap.getWidth() * 0.3f,
                               cap.getY() + cap.getHeight() * 0.25f, dark, cap.getRight(), cap.getBottom(),
                               true);
    g.setGradientFill(shade);
    g.fillEllipse(cap);
    g.setColour(dark.darker(0.6f));
    g.drawEllipse(cap.reduced(0.4f), cap.getWidth() * 0.03f);
}

void paintPanelKnob(juce::Graphics& g, juce::Rectangle<float> cap, float angle)
{
    paintCap(g, cap, juce::Colour(0xff5a5a5e), juce::Colour(0xff141416));
    paintCap(g, cap.reduced(cap.getWidth() * 0.14f), juce::Colour(0xff77777c), juce::Colour(0xff222226));
    const auto centre = cap.getCentre();
    const float radius = cap.getWidth() * 0.5f;
    juce::Line<float> pointer(centre.getPointOnCircumference(radius * 0.25f, angle),
                              centre.getPointOnCircumference(radius * 0.88f, angle));
    g.setColour(juce::Colours::white.withAlpha(0.92f));
    g.drawLine(pointer, radius * 0.12f);
}

void paintChickenHead(juce::Graphics& g, juce::Rectangle<float> cap, float angle)
{
    // The skirt's radius comes to 0.76 r, so the head's tip at 0.98 r sticks out beyond it.
    paintCap(g, cap.reduced(cap.getWidth() * 0.12f), juce::Colour(0xff3c3c40), juce::Colour(0xff0c0c0e));
    const auto centre = cap.getCentre();
    const float r = cap.getWidth() * 0.5f;
    juce::Path head;
    head.startNewSubPath(centre.x, centre.y - r * 0.98f);
    head.quadraticTo(centre.x + r * 0.34f, centre.y - r * 0.2f, centre.x + r * 0.3f, centre.y + r * 0.45f);
    head.quadraticTo(centre.x, centre.y + r * 0.62f, centre.x - r * 0.3f, centre.y + r * 0.45f);
    head.quadraticTo(centre.x - r * 0.34f, centre.y - r * 0.2f, centre.x, centre.y - r * 0.98f);
    head.closeSubPath();
    // The head is built pointing to 12 o'clock and turned here as a whole. The gradient and the
    // pointer line are not part of the path: the light stays at the top left, and the line has to
    // take the same angle itself.
    head.applyTransform(juce::AffineTransform::rotation(angle, centre.x, centre.y));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4a4e), cap.getX(), cap.getY(),
                                           juce::Colour(0xff101012), cap.getRight(), cap.getBottom(), false));
    g.fillPath(head);
    g.setColour(juce::Colours::white.withAlpha(0.9f));
    g.drawLine(
        {centre.getPointOnCircumference(r * 0.2f, angle), centre.getPointOnCircumference(r * 0.85f, angle)},
        r * 0.07f);
}
} // namespace

float knobAngle(float position)
{
    // Position 0 gives -150 degrees, 0.5 gives 0 and 1 gives +150. Nothing is clamped, so a
    // position outside 0 … 1 points into the gap at the bottom.
    return -sweep * 0.5f + sweep * position;
}

void paintKnob(juce::Graphics& g, juce::Rectangle<float> area, float position, KnobLook look)
{
    const auto cap = area.reduced(area.getWidth() * 0.08f);
    paintShadow(g, cap);
    if (look == KnobLook::panel)
        paintPanelKnob(g, cap, knobAngle(position));
    else
        paintChickenHead(g, cap, knobAngle(position));
}

void paintWheel(juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    const auto wheel = area.reduced(1.0f, area.getHeight() * 0.08f);
    g.setColour(juce::Colour(0xff1a1a1c));
    g.fillRoundedRectangle(wheel, 3.0f);
    // Ridges on a drum seen from the front: equally spaced in angle, so they crowd towards the edges.
    constexpr int ridges = 12;
    const float half = wheel.getHeight() * 0.5f;
    for (int k = 0; k < ridges; ++k)
    {
        // The 12 ridges are 30 degrees apart and the full travel rolls them by three spacings, so
        // positions 0 and 1 look the same.
        const float phase = (float(k) + position * 3.0f) / float(ridges) * juce::MathConstants<float>::twoPi;
        if (std::cos(phase) <= 0.0f) continue; // the back of the drum
        // A rising position moves the visible ridges upwards; the 0.92 keeps the outermost ones
        // off the drum's edge.
        const float y = wheel.getCentreY() - std::sin(phase) * half * 0.92f;
        const float light = 0.25f + 0.55f * std::cos(phase);
        g.setColour(juce::Colour::greyLevel(light));
        g.drawLine(wheel.getX() + 2.0f, y, wheel.getRight() - 2.0f, y, 1.2f);
    }
    // Shade the drum's top and bottom edges.
    const auto rim = juce::Colours::black.withAlpha(0.7f);
    auto edge = juce::ColourGradient::vertical(rim, wheel.getY(), rim, wheel.getBottom());
    // Both ends have the same dark colour, so without this middle stop the whole drum would be
    // darkened evenly.
    edge.addColour(0.5, juce::Colours::transparentBlack);
    g.setGradientFill(edge);
    g.fillRoundedRectangle(wheel, 3.0f);
}

} // namespace Resources
