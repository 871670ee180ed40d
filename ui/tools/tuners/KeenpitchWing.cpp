/*
 * Draws one side of a deviation meter as ten rounded bars: setLevel stores a clamped count and
 * asks for a repaint, and paint works out the bars from that count and the current size.
 */
#include "ui/tools/tuners/KeenpitchWing.h"

KeenpitchWing::KeenpitchWing(bool growsLeft) : leftwards(growsLeft)
{
    setInterceptsMouseClicks(false, false);
}

void KeenpitchWing::setLevel(int level)
{
    const int clamped = juce::jlimit(0, steps, level);
    // A reading that leaves the level unchanged causes no repaint.
    if (clamped == lit) return;
    lit = clamped;
    repaint();
}

// Step 0 stands next to the middle; each next one a little taller, farther out.
void KeenpitchWing::paint(juce::Graphics& g)
{
    const float cell = float(getWidth()) / float(steps);
    const float h = float(getHeight());
    for (int i = 0; i < steps; ++i)
    {
        const float x = leftwards ? float(getWidth()) - cell * float(i + 1) : cell * float(i);
        // Runs from 0.415 of the height at step 0 to the full height at step 9.
        const float height = h * (0.35f + 0.65f * float(i + 1) / float(steps));
        const juce::Rectangle<float> bar(x + 2.0f, (h - height) / 2.0f, cell - 4.0f, height);
        g.setColour(i < lit ? juce::Colour(209, 9, 21) : juce::Colours::white.withAlpha(0.08f));
        g.fillRoundedRectangle(bar, 2.0f);
    }
}
