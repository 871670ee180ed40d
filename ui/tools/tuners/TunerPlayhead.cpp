/*
 * Draws a white triangle across the component's bounds, its outline taken from TunerViewTriangle
 * and stroked one point wide.
 */
#include "ui/tools/tuners/TunerPlayhead.h"

#include "ui/tools/tuners/TunerViewTriangle.h"

void TunerPlayhead::paint(juce::Graphics& g)
{
    const juce::Path shape = TunerViewTriangle::shape(getLocalBounds().toFloat(), true);
    g.setColour(juce::Colours::white);
    g.fillPath(shape);
    g.strokePath(shape, juce::PathStrokeType(1.0f));
}
