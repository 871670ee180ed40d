/*
 * Converts between unit values and pad pixels with the vertical axis flipped, and draws the pad
 * image stretched to the bounds.
 */
#include "ui/stomps/panels/XYPadView.h"

#include "ui/kit/ImageStore.h"

namespace
{
constexpr int markSize = 36;
} // namespace

XYPadView::XYPadView()
{
    mark.setImage(UXButton::State::normal, ImageStore::shared().imageNamed("MorphFingerMark"));
    mark.setSize(markSize, markSize);
    addAndMakeVisible(mark);
}

juce::Point<float> XYPadView::pointFor(float x, float y) const
{
    // In a pad 200 by 100, the values (0.25, 0.75) give the point (50, 25), which `xAt` and `yAt`
    // turn back.
    return {float(getWidth()) * x, float(getHeight()) * (1.0f - y)};
}

float XYPadView::xAt(juce::Point<float> point) const
{
    // A pad without width reads as 0 instead of dividing by zero.
    return getWidth() > 0 ? point.x / float(getWidth()) : 0.0f;
}

float XYPadView::yAt(juce::Point<float> point) const
{
    return getHeight() > 0 ? 1.0f - point.y / float(getHeight()) : 0.0f;
}

void XYPadView::paint(juce::Graphics& g)
{
    const NamedImage pad = ImageStore::shared().imageNamed("MorphPad");
    if (pad.isValid()) g.drawImage(pad.image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
