/*
 * Keeps the tuner's last reading and turns it into a strip of note name, LEDs and needle.
 * noteDetected stores the reading, and painting derives the name, the lit LED and the needle from
 * that stored state, so the three agree within a frame. The timer runs only for the activation
 * sweep and just asks for repaints; the sweep's position comes from the clock, not from counted
 * ticks.
 */
#include "ui/main/bottom/TunerView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <array>
#include <cmath>

namespace
{
constexpr std::array<const char*, 12> noteNames = {"A",  "A#", "B", "C",  "C#", "D",
                                                   "D#", "E",  "F", "F#", "G",  "G#"};
} // namespace

void TunerView::setMiniStyle(int)
{
    mini = true;
    repaint();
}

void TunerView::setBackdrop(juce::Colour colour, float cornerRadius)
{
    backdrop = colour;
    corner = cornerRadius;
    repaint();
}

void TunerView::noteDetected(bool isDetected, int detectedNote, float detectedCents)
{
    // C++ keeps the sign of a remainder, so 12 is added before the second one: -1 gives 11 (G#)
    // and 14 gives 2 (B).
    const int wrapped = ((detectedNote % 12) + 12) % 12;
    // An unchanged reading causes no repaint; while idle, note and cents are not compared, as they
    // do not show.
    if (isDetected == detected && (!isDetected || (wrapped == note && detectedCents == cents))) return;
    detected = isDetected;
    note = isDetected ? wrapped : 0;
    cents = isDetected ? detectedCents : 0.0f;
    repaint();
}

void TunerView::resetAnimationOnActivation()
{
    sweepStart = juce::Time::getMillisecondCounterHiRes();
    startTimerHz(30);
    repaint();
}

std::string TunerView::noteName() const
{
    return detected ? noteNames[size_t(note)] : "";
}

float TunerView::needle() const
{
    return detected ? juce::jlimit(-1.0f, 1.0f, cents / rangeCents) : 0.0f;
}

int TunerView::litLed() const
{
    if (!detected) return -1;
    if (std::fabs(cents) < inTuneCents) return ledCount / 2;
    // The distance rounds up and is at least 1, so a note out of tune never lights the middle LED:
    // 12 cents sharp is 0.24 of the scale, 1.2 LEDs, hence 2 and LED 7; 12 cents flat gives LED 3.
    const int off = juce::jlimit(1, ledCount / 2, int(std::ceil(std::fabs(needle()) * float(ledCount / 2))));
    return ledCount / 2 + (cents < 0.0f ? -off : off);
}

void TunerView::timerCallback()
{
    // The repaint is needed after stopTimer too: it draws the LEDs once more without the sweep.
    if (juce::Time::getMillisecondCounterHiRes() - sweepStart >= sweepMilliseconds) stopTimer();
    repaint();
}

void TunerView::paint(juce::Graphics& g)
{
    auto area = getLocalBounds().toFloat();
    g.setColour(backdrop);
    g.fillRoundedRectangle(area, corner);
    area.reduce(juce::jmax(corner * 0.5f, 3.0f), 3.0f);
    const auto nameArea = area.removeFromLeft(juce::jmin(area.getWidth() * 0.3f, area.getHeight() * 1.4f));
    g.setColour(detected && litLed() == ledCount / 2 ? juce::Colour(90, 230, 100)
                                                     : juce::Colour(240, 235, 225));
    g.setFont(appFont(nameArea.getHeight() * 0.7f, true));
    g.drawText(detected ? noteName() : "-", nameArea, juce::Justification::centred, false);
    paintLeds(g, area.reduced(2.0f, 0.0f));
}

void TunerView::paintLeds(juce::Graphics& g, juce::Rectangle<float> area) const
{
    const float step = area.getWidth() / float(ledCount);
    const float side = juce::jmin(step * 0.7f, area.getHeight() * 0.35f);
    const float y = area.getY() + area.getHeight() * 0.3f - side * 0.5f;
    // Halfway through, 300 of 600 ms, the sweep is at LED 5; from 600 ms on the result is 11 or
    // more and matches no LED.
    int sweepLed = -1;
    if (isSweeping())
        sweepLed =
            int((juce::Time::getMillisecondCounterHiRes() - sweepStart) / sweepMilliseconds * ledCount);
    const int noteLed = litLed();
    for (int led = 0; led < ledCount; ++led)
    {
        const bool middle = led == ledCount / 2;
        const juce::Colour on = middle ? juce::Colour(80, 230, 90) : juce::Colour(240, 70, 50);
        const bool lit = led == noteLed || led == sweepLed;
        g.setColour(lit ? on : on.withMultipliedBrightness(0.25f));
        g.fillEllipse(area.getX() + step * (float(led) + 0.5f) - side * 0.5f, y, side, side);
    }
    // The scale's middle mark and the needle below the LEDs.
    const float baseline = area.getBottom() - 2.0f;
    g.setColour(juce::Colours::white.withAlpha(0.35f));
    g.drawLine(area.getCentreX(), y + side + 3.0f, area.getCentreX(), baseline, 1.0f);
    if (!detected) return;
    // Half a step is taken off so that -1 and 1 fall on the centres of the outer LEDs.
    const float x = area.getCentreX() + needle() * (area.getWidth() * 0.5f - step * 0.5f);
    g.setColour(widgetsColour);
    g.drawLine(x, y + side + 2.0f, x, baseline, 2.0f);
}
