/*
 * A level passes through `shownLevel` to a share of the meter and through `litLeds` to a whole
 * number of LEDs, which both the painting and the repaint check use.
 */
#include "ui/kit/SettingsMeter.h"

#include <cmath>

void SettingsMeter::setLedsOutlineColor(juce::Colour colour)
{
    outline = colour;
    repaint();
}

void SettingsMeter::setLogScale(bool on)
{
    logScale = on;
    repaint();
}

void SettingsMeter::setValue(float value)
{
    if (value == level) return;
    const int before = litLeds();
    level = value;
    // Level changes too small to alter the number of lit LEDs cost no repaint.
    if (litLeds() != before) repaint();
}

float SettingsMeter::shownLevel() const
{
    // Written as a negation so that NaN also reads as empty; it keeps zero and negatives away from
    // the logarithm too.
    if (!(level > 0.0f)) return 0.0f;
    // A level of 0.1 is -20 dB, two thirds of the range, and lights 11 of 16 LEDs; on the linear
    // scale it lights 2.
    const float share = logScale ? (20.0f * std::log10(level) - floorDb) / -floorDb : level;
    return juce::jlimit(0.0f, 1.0f, share);
}

int SettingsMeter::litLeds() const
{
    return juce::roundToInt(shownLevel() * float(ledCount));
}

juce::Colour SettingsMeter::ledColour(int led) const
{
    // Measured at the LED's far end: the first 11 LEDs are green, the next 3 amber and the last 2
    // red.
    const float at = float(led + 1) / float(ledCount);
    const juce::Colour lit = at > 0.9f   ? juce::Colour(235, 50, 40)
                             : at > 0.7f ? juce::Colour(245, 180, 40)
                                         : juce::Colour(70, 215, 80);
    return led < litLeds() ? lit : lit.withMultipliedBrightness(0.22f).withMultipliedSaturation(0.5f);
}

void SettingsMeter::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const bool across = area.getWidth() >= area.getHeight();
    const float step = (across ? area.getWidth() : area.getHeight()) / float(ledCount);
    const float gap = juce::jmax(1.0f, step * 0.18f);
    for (int led = 0; led < ledCount; ++led)
    {
        // An upright meter counts from the bottom, so its offset is subtracted from the height.
        const float start = float(led) * step;
        const auto square =
            across ? juce::Rectangle<float>(start + gap * 0.5f, 0.0f, step - gap, area.getHeight())
                   : juce::Rectangle<float>(0.0f, area.getHeight() - start - step + gap * 0.5f,
                                            area.getWidth(), step - gap);
        g.setColour(ledColour(led));
        g.fillRoundedRectangle(square, 1.0f);
        g.setColour(outline);
        g.drawRoundedRectangle(square.reduced(0.25f), 1.0f, 0.5f);
    }
}
