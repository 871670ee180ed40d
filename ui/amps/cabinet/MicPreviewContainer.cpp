/*
 * Paints the preview's floor in layers: a translucent fill on tablets, then a thin grid, then a
 * heavier border with the centre line. Everything is derived from the current size on each paint.
 */
#include "ui/amps/cabinet/MicPreviewContainer.h"

#include <cmath>

namespace
{
constexpr int gridLines = 10;
constexpr float cornerRadius = 6.0f;
} // namespace

MicPreviewContainer::MicPreviewContainer(Idiom idiom) : layoutIdiom(idiom)
{
    setComponentID("MicPreviewContainer");
}

void MicPreviewContainer::paint(juce::Graphics& g)
{
    const float w = float(getWidth()), h = float(getHeight());
    if (layoutIdiom == Idiom::tablet)
    {
        g.setColour(juce::Colours::darkgrey.withAlpha(0.2f));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerRadius);
    }
    g.setColour(layoutIdiom == Idiom::tablet ? juce::Colours::white.withAlpha(0.3f) : juce::Colour::fromRGB(76, 76, 76));
    juce::Path grid;
    // Ten cells need nine inner lines each way. Positions are cut to whole points, so a width of
    // 205 puts the first line at 20, not 20.5.
    for (int k = 1; k < gridLines; ++k)
    {
        const float x = std::trunc(float(k) * w / gridLines), y = std::trunc(float(k) * h / gridLines);
        grid.startNewSubPath(x, 1.0f);
        grid.lineTo(x, h - 1.0f);
        grid.startNewSubPath(1.0f, y);
        grid.lineTo(w - 1.0f, y);
    }
    g.strokePath(grid, juce::PathStrokeType(0.5f));
    juce::Path frame;
    // The inset keeps the one-point stroke inside the component, where its outer half would
    // otherwise be clipped.
    frame.addRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), cornerRadius);
    frame.startNewSubPath(w / 2.0f, 1.0f);
    frame.lineTo(w / 2.0f, h - 1.0f);
    g.strokePath(frame, juce::PathStrokeType(1.0f));
}
