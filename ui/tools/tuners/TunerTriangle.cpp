#include "ui/tools/tuners/TunerTriangle.h"

#include "ui/tools/tuners/TunerViewTriangle.h"

TunerTriangle::TunerTriangle(bool pointsToLeft) : toLeft(pointsToLeft)
{
    setInterceptsMouseClicks(false, false);
}

void TunerTriangle::draw(juce::Colour c)
{
    colour = c;
    repaint();
}

// Off keeps the view's own alpha (its host may have faded it); the lit modes show it fully.
void TunerTriangle::setOffMode()
{
    draw(offColour);
}

void TunerTriangle::setGreenMode()
{
    setAlpha(1.0f);
    draw(greenColour);
}

void TunerTriangle::setRedMode()
{
    setAlpha(1.0f);
    draw(redColour);
}

void TunerTriangle::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.fillPath(TunerViewTriangle::shape(getLocalBounds().toFloat(), !toLeft));
}
