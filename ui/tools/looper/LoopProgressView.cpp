#include "ui/tools/looper/LoopProgressView.h"

#include <algorithm>

void LoopProgressView::setProgress(float p)
{
    value = std::min(p, 1.0f);
    repaint();
}

void LoopProgressView::setShowProgress(bool on)
{
    if (on == show) return;
    show = on;
    repaint();
}

// While shown, progress 0 lights the first segment and 1 all of them.
juce::Colour LoopProgressView::segmentColour(int segment) const
{
    const int lit = int(value * float(numLines - 1) + 1.0f);
    if (show && segment < lit) return juce::Colours::green;
    return juce::Colour(40, 40, 40);
}

void LoopProgressView::paint(juce::Graphics& g)
{
    const auto r = getLocalBounds().toFloat();
    const float radius = 0.243f * r.getWidth();
    const float slot = juce::MathConstants<float>::twoPi / float(numLines);
    for (int i = 0; i < numLines; ++i)
    {
        // JUCE measures arcs clockwise from the top: a quarter turn on from the screen's angles.
        const float from = startAngle + float(i) * slot + juce::MathConstants<float>::halfPi;
        juce::Path arc;
        arc.addCentredArc(r.getCentreX(), r.getCentreY(), radius, radius, 0.0f, from, from + 0.8f * slot, true);
        g.setColour(segmentColour(i));
        g.strokePath(arc, juce::PathStrokeType(3.0f));
    }
}
