#include "ui/studio/screens/recorder/CircleCropView.h"

#include <cmath>

CircleCropView::CircleCropView()
{
    setInterceptsMouseClicks(false, false);
    applyDiameter(1.0f);
}

void CircleCropView::applyDiameter(float fraction)
{
    if (std::abs(diameter - fraction) < 0.01f) return;
    diameter = fraction;
    repaint();
}

juce::Rectangle<float> CircleCropView::maskBounds() const
{
    const float w = float(getWidth());
    return juce::Rectangle<float>(w * diameter, w * diameter).withCentre({w / 2.0f, w / 2.0f});
}

void CircleCropView::setImage(const juce::Image& picture)
{
    image = picture;
    repaint();
}

bool CircleCropView::hitTest(int x, int y)
{
    const auto mask = maskBounds();
    return mask.getCentre().getDistanceFrom({float(x), float(y)}) < mask.getWidth() / 2.0f;
}

void CircleCropView::paint(juce::Graphics& g)
{
    juce::Path circle;
    circle.addEllipse(maskBounds());
    g.reduceClipRegion(circle);
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    else
        g.fillAll(juce::Colour(0xff3b2a1e));
}
