/*
 * Lets the user turn a wheel to a tempo and reports each step to the delegate at once, so Cancel
 * has to send the opening tempo again to undo what was already applied. Both buttons report a
 * tempo, then close, then announce the press.
 */
#include "ui/studio/screens/main/BpmPicker.h"

BpmPicker::BpmPicker()
{
    setComponentID("BPMPicker");
    wheel.setRange(lowest, highest, 0.1);
    wheel.setTextValueSuffix(" BPM");
    wheel.onValueChange = [this] {
        if (delegate) delegate->didSelectBPM(bpm());
    };
    cancelButton.onClick = [this] { cancel(); };
    doneButton.onClick = [this] { done(); };
    for (juce::Component* part : {static_cast<juce::Component*>(&wheel), static_cast<juce::Component*>(&cancelButton),
                                  static_cast<juce::Component*>(&doneButton)})
        addAndMakeVisible(part);
}

void BpmPicker::setBPM(float tempo)
{
    // Loading a tempo stays silent, whereas pick() notifies synchronously and so reaches
    // didSelectBPM() before it returns.
    opening = tempo;
    wheel.setValue(tempo, juce::dontSendNotification);
}

void BpmPicker::pick(float tempo)
{
    wheel.setValue(tempo, juce::sendNotificationSync);
}

void BpmPicker::cancel()
{
    if (delegate) delegate->didSelectBPM(opening);
    close();
    if (delegate) delegate->cancelPressedBPM();
}

void BpmPicker::done()
{
    if (delegate) delegate->didSelectBPM(bpm());
    close();
    if (delegate) delegate->donePressedBPM();
}

void BpmPicker::close()
{
    // Without a delegate, or when it refuses, the picker stays in its parent.
    if (delegate && delegate->canCloseBPM())
        if (auto* parent = getParentComponent()) parent->removeChildComponent(this);
}

void BpmPicker::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xee202020));
}

void BpmPicker::resized()
{
    auto area = getLocalBounds().reduced(10);
    auto buttons = area.removeFromTop(36);
    cancelButton.setBounds(buttons.removeFromLeft(90));
    doneButton.setBounds(buttons.removeFromRight(90));
    wheel.setBounds(area.reduced(0, 20));
}
