/*
 * Paints a titled box and turns a short press and release inside it into `onTap`.
 */
#include "ui/studio/screens/strips/PreviewBox.h"

namespace
{
// A release 9 points from the press is a tap, one at 10 is not. Only the two end points count, not
// the path between.
constexpr int tapSlop = 10;
}

PreviewBox::PreviewBox(const juce::String& name) : title(name)
{
    setComponentID(name);
}

void PreviewBox::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(borderWidth * 0.5f);
    g.setColour(juce::Colour(0xff26282b));
    g.fillRoundedRectangle(area, cornerRadius);
    g.setColour(juce::Colours::transparentBlack);
    g.drawRoundedRectangle(area, cornerRadius, borderWidth);
    g.setColour(juce::Colour(0xff8a8c90));
    g.setFont(9.0f);
    g.drawText(title, area.reduced(4.0f, 1.0f), juce::Justification::topLeft);
}

void PreviewBox::mouseUp(const juce::MouseEvent& event)
{
    if (event.getDistanceFromDragStart() < tapSlop && getLocalBounds().contains(event.getPosition()) && onTap)
        onTap();
}
