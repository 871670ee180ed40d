/*
 * Draws the frame and plus sign of an empty slot and turns a mouse release into a tap, provided
 * the pan recogniser is not panning.
 */
#include "ui/main/live/LiveChainModelHolder.h"

namespace
{
const juce::Colour frameColour(65, 65, 65);
} // namespace

LiveChainModelHolder::LiveChainModelHolder(int tag, Idiom shownIdiom) : sectionTag(tag), idiom(shownIdiom)
{
    setComponentID(juce::String(tag));
}

void LiveChainModelHolder::showBorder(bool on)
{
    bordered = on;
    repaint();
}

void LiveChainModelHolder::paint(juce::Graphics& g)
{
    if (!bordered) return;
    // Half of the 2-point stroke falls outside its path, so the inset of 1 keeps the frame within
    // the bounds.
    const juce::Rectangle<float> frame = getLocalBounds().toFloat().reduced(1.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(frame, 3.0f);
    g.setColour(frameColour);
    g.drawRoundedRectangle(frame, 3.0f, 2.0f);
    const float thick = idiom == Idiom::tablet ? 4.0f : 2.0f;
    const float length = idiom == Idiom::tablet ? 24.0f : 12.0f;
    const juce::Point<float> centre = getLocalBounds().toFloat().getCentre();
    g.fillRect(juce::Rectangle<float>(thick, length).withCentre(centre));
    g.fillRect(juce::Rectangle<float>(length, thick).withCentre(centre));
}

void LiveChainModelHolder::mouseUp(const juce::MouseEvent& event)
{
    // Releasing outside the slot cancels the tap.
    if (!panner.isPanning() && getLocalBounds().contains(event.getPosition()) && onTap) onTap();
}
