/*
 * Shows a count in a round badge, sets its own visibility from that count and passes taps on.
 */
#include "ui/kit/GlobalMenuNewsCircle.h"

#include "ui/kit/AppFont.h"

void GlobalMenuNewsCircle::setNumNews(int newCount)
{
    count = newCount;
    setVisible(count != 0);
    repaint();
}

void GlobalMenuNewsCircle::paint(juce::Graphics& g)
{
    // The inset keeps the outline, which straddles the ellipse's edge, inside the view.
    const auto circle = getLocalBounds().toFloat().reduced(2.0f);
    g.setColour(juce::Colour(201, 8, 19));
    g.fillEllipse(circle);
    g.setColour(juce::Colours::white);
    g.drawEllipse(circle, 1.0f);
    // The count shrinks to fit the width, in a font of the height less 10 points.
    const auto label = getLocalBounds().reduced(2, 0);
    // A badge 24 points high gets a 14-point font; the floor of 1 keeps the height positive in
    // very small badges.
    g.setFont(appFont(std::max(1.0f, static_cast<float>(getHeight() - 10))));
    g.drawFittedText(juce::String(count), label, juce::Justification::centred, 1, 0.1f);
}

void GlobalMenuNewsCircle::mouseUp(const juce::MouseEvent& event)
{
    // A release outside the badge abandons the tap.
    if (onTap && getLocalBounds().contains(event.getPosition())) onTap();
}
