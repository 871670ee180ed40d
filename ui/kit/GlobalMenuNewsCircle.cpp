#include "ui/kit/GlobalMenuNewsCircle.h"

#include "ui/kit/AppFont.h"

void GlobalMenuNewsCircle::setNumNews(int newCount)
{
    count = newCount;
    repaint();
}

void GlobalMenuNewsCircle::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(0.5f);
    const float side = std::min(area.getWidth(), area.getHeight());
    const auto circle = area.withSizeKeepingCentre(side, side);
    g.setColour(juce::Colour(220, 40, 40));
    g.fillEllipse(circle);
    g.setColour(juce::Colours::white);
    g.setFont(appFont(side * 0.6f, true));
    g.drawText(juce::String(count), circle, juce::Justification::centred, false);
}

void GlobalMenuNewsCircle::mouseUp(const juce::MouseEvent& event)
{
    if (onTap && getLocalBounds().contains(event.getPosition())) onTap();
}
