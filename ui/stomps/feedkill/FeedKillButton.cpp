/*
 * Tells a tap from a long press with one timer and one flag: a press arms the timer, the timer
 * sets `held` when it fires, and the click that follows the release uses the flag up instead of
 * reaching `onTap`.
 */
#include "ui/stomps/feedkill/FeedKillButton.h"

#include "ui/kit/AppFont.h"

// Untitled until a frequency is learned into it.
FeedKillButton::FeedKillButton(int filterIndex) : SectionButton("FeedKillFilterButton", filterIndex)
{
    setButtonText({});
}

void FeedKillButton::setFeedbackState(int feedbackState)
{
    state = feedbackState;
    if (state >= 0 && state <= 2) setSelected(state == 2);
    repaint();
}

void FeedKillButton::mouseDown(const juce::MouseEvent& event)
{
    // A long press released off the button brings no click to use the flag up, so each press
    // clears it; otherwise the next tap would be swallowed.
    held = false;
    hold.start(longPressMilliseconds, [this] {
        held = true;
        if (onLongPress) onLongPress();
    });
    SectionButton::mouseDown(event);
}

void FeedKillButton::mouseDrag(const juce::MouseEvent& event)
{
    if (event.getDistanceFromDragStart() > int(longPressSlop)) hold.stop();
    SectionButton::mouseDrag(event);
}

void FeedKillButton::mouseUp(const juce::MouseEvent& event)
{
    hold.stop();
    SectionButton::mouseUp(event);
}

void FeedKillButton::clicked()
{
    if (held)
        held = false;
    else if (onTap)
        onTap();
}

void FeedKillButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    SectionButton::paintButton(g, highlighted, down);
    g.setColour(isSelected() ? juce::Colours::black : juce::Colours::white);
    g.setFont(appFont(float(getHeight()) * 0.36f, true));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred);
}
