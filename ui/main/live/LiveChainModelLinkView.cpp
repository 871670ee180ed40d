/*
 * Lays a number between two lines and shows, hides and colours all three together when the linked
 * switch is set.
 */
#include "ui/main/live/LiveChainModelLinkView.h"

#include "ui/kit/AppFont.h"
#include "ui/main/live/LiveColours.h"

LiveChainModelLinkView::LiveChainModelLinkView(int tag, Idiom idiom) : sectionTag(tag)
{
    setComponentID(juce::String(tag));
    // Clicks fall through to whatever lies beneath the marker.
    setInterceptsMouseClicks(false, false);
    text.setJustificationType(juce::Justification::centred);
    text.setFont(appFont(idiom == Idiom::tablet ? 24.0f : 12.0f, true));
    text.setBorderSize({});
    // Added without being made visible, to match the starting index of -1.
    for (juce::Component* part : std::initializer_list<juce::Component*>{&left, &right, &text})
        addChildComponent(*part);
}

void LiveChainModelLinkView::setLinkedSwitchIndex(int switchIndex)
{
    index = switchIndex;
    const bool shown = switchIndex >= 0;
    left.setVisible(shown);
    right.setVisible(shown);
    text.setVisible(shown);
    if (!shown) return;
    // The preferred colours are read at each showing, so a changed preference appears the next
    // time an index is set.
    const juce::Colour colour =
        juceColour(switchIndex == pedalSwitchIndex ? AppManager::preferredPedalLinkColor()
                                                   : AppManager::preferredWidgetsColor());
    text.setText(juce::String(switchIndex + 1), juce::dontSendNotification);
    text.setColour(juce::Label::textColourId, colour);
    left.colour = right.colour = colour;
    left.repaint();
    right.repaint();
}

void LiveChainModelLinkView::resized()
{
    const float w = float(getWidth()), h = float(getHeight());
    // At a width of 100 the lines cover 0 to 40 and 60 to 100, and the number 40 to 60.
    left.setBounds(juce::Rectangle<float>(0.0f, h / 2.0f - 1.0f, 0.4f * w, 2.0f).toNearestInt());
    right.setBounds(juce::Rectangle<float>(0.6f * w, h / 2.0f - 1.0f, 0.4f * w, 2.0f).toNearestInt());
    text.setBounds(juce::Rectangle<float>(0.4f * w, 0.0f, 0.2f * w, h).toNearestInt());
}
