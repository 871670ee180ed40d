/*
 * Stores the progress and repaints a pie segment of that share of a full turn, so 0.25 fills the
 * quarter from 12 to 3 o'clock.
 */
#include "ui/tools/looper/LoopCounterProgressView.h"

void LoopCounterProgressView::setProgress(float p)
{
    value = p;
    repaint();
}

void LoopCounterProgressView::paint(juce::Graphics& g)
{
    const auto r = getLocalBounds().toFloat();
    const float radius = r.getWidth() * 0.5f;
    juce::Path wedge;
    wedge.addPieSegment(r.withSizeKeepingCentre(2.0f * radius, 2.0f * radius), 0.0f,
                        value * juce::MathConstants<float>::twoPi, 0.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillPath(wedge);
}
