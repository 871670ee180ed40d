/*
 * Paints a lever switch, a slide lever and a lamp straight onto the graphics context it is given.
 * Each function works from back to front and takes its sizes as fractions of the area, apart from
 * the one-point ridges. Nothing is kept between calls: the position or the lit flag alone decides
 * the look.
 */
#include "resources/images/SwitchPainter.h"

namespace Resources
{
namespace
{
const juce::Colour ledRed(0xffff2a1a);

void paintChrome(juce::Graphics& g, juce::Rectangle<float> area)
{
    // The gradient runs from the top left corner to the bottom right, so each chrome part looks
    // lit from the same side.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff4f4f6), area.getX(), area.getY(),
                                           juce::Colour(0xff55575c), area.getRight(), area.getBottom(),
                                           false));
    g.fillEllipse(area);
}
} // namespace

void paintLeverSwitch(juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    const auto centre = area.getCentre();
    // The shorter side sets the nut's size, so it stays round in a tall area: 40 by 60 gives 16.8.
    const float nut = juce::jmin(area.getWidth(), area.getHeight()) * 0.42f;
    g.setColour(juce::Colour(0xff202024));
    g.fillEllipse(juce::Rectangle<float>(nut * 1.25f, nut * 1.25f).withCentre(centre));
    paintChrome(g, juce::Rectangle<float>(nut, nut).withCentre(centre));
    // The lever seen from the front: it shortens as it nears the centre.
    const float reach = area.getHeight() * 0.42f * position;
    // y grows downwards, so a positive position moves the tip up. At a height of 60, position 1
    // puts it 25.2 above the centre; at 0 the cap sits right on the nut. The position is not
    // clamped.
    const juce::Point<float> tip(centre.x, centre.y - reach);
    g.setColour(juce::Colour(0xffb8babe));
    g.drawLine({centre, tip}, nut * 0.32f);
    paintChrome(g, juce::Rectangle<float>(nut * 0.55f, nut * 0.55f).withCentre(tip));
}

void paintSlideLever(juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto lever = area.reduced(area.getWidth() * 0.1f);
    if (lit)
    {
        // The glow fills the whole area first; the lever then covers its middle and leaves just
        // the margin showing.
        g.setColour(juce::Colour(0xffff9a2a).withAlpha(0.45f));
        g.fillRoundedRectangle(area, area.getWidth() * 0.3f);
    }
    g.setGradientFill(juce::ColourGradient::vertical(
        lit ? juce::Colour(0xffffd08a) : juce::Colour(0xffd8d8dc), lever.getY(),
        lit ? juce::Colour(0xffc86a10) : juce::Colour(0xff6a6a70), lever.getBottom()));
    g.fillRoundedRectangle(lever, lever.getWidth() * 0.2f);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    for (int ridge = -1; ridge <= 1; ++ridge)
    {
        const float x = lever.getCentreX() + float(ridge) * lever.getWidth() * 0.22f;
        g.drawLine(x, lever.getY() + lever.getHeight() * 0.22f, x,
                   lever.getBottom() - lever.getHeight() * 0.22f, 1.0f);
    }
}

void paintLed(juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto lens = area.reduced(area.getWidth() * 0.2f);
    if (lit)
    {
        juce::ColourGradient glow(ledRed.withAlpha(0.8f), area.getCentreX(), area.getCentreY(),
                                  ledRed.withAlpha(0.0f), area.getRight(), area.getCentreY(), true);
        g.setGradientFill(glow);
        g.fillEllipse(area);
    }
    g.setColour(juce::Colour(0xff101010));
    g.fillEllipse(lens.expanded(area.getWidth() * 0.06f));
    const juce::Colour core = lit ? juce::Colour(0xffffd0c0) : juce::Colour(0xff5a1410);
    const juce::Colour rim = lit ? ledRed : juce::Colour(0xff2a0806);
    // The bright core sits a little above the lens's centre, which makes the lens look domed.
    g.setGradientFill(juce::ColourGradient(core, lens.getCentreX(),
                                           lens.getCentreY() - lens.getHeight() * 0.15f, rim, lens.getRight(),
                                           lens.getBottom(), true));
    g.fillEllipse(lens);
}

} // namespace Resources
