/*
 * Draws a filled triangle whose colour follows its on or off state, repainting when the state
 * changes or new colours are set.
 */
#include "ui/tools/tuners/TunerViewTriangle.h"

TunerViewTriangle::TunerViewTriangle(bool pointsToLeft) : toLeft(pointsToLeft)
{
    setInterceptsMouseClicks(false, false);
}

void TunerViewTriangle::setOn(bool on)
{
    // The tuner view calls this on each reading, so an unchanged state skips the repaint.
    if (lit == on) return;
    lit = on;
    repaint();
}

void TunerViewTriangle::setColours(juce::Colour off, juce::Colour on)
{
    offColour = off;
    onColour = on;
    repaint();
}

// Static and free of state, so TunerTriangle can draw the same outline.
juce::Path TunerViewTriangle::shape(juce::Rectangle<float> b, bool apexOnLeft)
{
    juce::Path path;
    if (apexOnLeft)
        path.addTriangle(b.getRight(), b.getY(), b.getX(), b.getCentreY(), b.getRight(), b.getBottom());
    else
        path.addTriangle(b.getX(), b.getY(), b.getRight(), b.getCentreY(), b.getX(), b.getBottom());
    return path;
}

void TunerViewTriangle::paint(juce::Graphics& g)
{
    g.setColour(fill());
    g.fillPath(shape(getLocalBounds().toFloat(), toLeft));
}
