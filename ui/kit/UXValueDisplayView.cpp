/*
 * Draws a translucent rounded bubble with a centred label filling it.
 */
#include "ui/kit/UXValueDisplayView.h"

#include "ui/kit/AppFont.h"

namespace
{
const juce::Colour bubbleColour = juce::Colours::black.withAlpha(0.75f);
} // namespace

UXValueDisplayView::UXValueDisplayView()
{
    // Clicks pass through bubble and label to whatever lies beneath, so the bubble cannot
    // interrupt the touch that is changing the value.
    setInterceptsMouseClicks(false, false);
    label.setFont(appFont(14.0f, true));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
}

void UXValueDisplayView::paint(juce::Graphics& g)
{
    g.setColour(bubbleColour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 6.0f);
}

void UXValueDisplayView::resized()
{
    label.setBounds(getLocalBounds());
}
