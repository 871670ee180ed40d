/*
 * Paints a rounded slot button whose two greys follow the toggle state at each paint. The insets
 * shrink only the painted back, while the clickable area stays the full button.
 */
#include "ui/stomps/StompSelectorButton.h"

#include "ui/kit/AppFont.h"

StompSelectorButton::StompSelectorButton(int tag) : juce::Button("StompSelector" + juce::String(tag)), slot(tag)
{
    setComponentID("StompSelector" + juce::String(tag));
}

void StompSelectorButton::setBackViewInsets(juce::Point<int> newInsets)
{
    insets = newInsets;
    repaint();
}

juce::Colour StompSelectorButton::backViewColour() const
{
    return juce::Colour::greyLevel(isSelected() ? 232.0f / 255.0f : 63.0f / 255.0f);
}

juce::Colour StompSelectorButton::titleColour() const
{
    return juce::Colour::greyLevel(isSelected() ? 100.0f / 255.0f : 203.0f / 255.0f);
}

bool StompSelectorButton::hitTest(int x, int y)
{
    return getAlpha() > 0.0f && juce::Button::hitTest(x, y);
}

void StompSelectorButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto back = backViewFrame().toFloat();
    g.setColour(backViewColour());
    g.fillRoundedRectangle(back, cornerRadius);
    g.setColour(titleColour());
    // The title takes 60% of the back's height up to 14: a back 20 high gives 12, one 30 high
    // would give 18 and is capped.
    g.setFont(appFont(std::min(14.0f, back.getHeight() * 0.6f), true));
    g.drawText(getButtonText(), back.reduced(4.0f, 0.0f), juce::Justification::centred, true);
}
