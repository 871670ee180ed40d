/*
 * A translucent white disk is painted behind a button of the same bounds, which draws nothing but
 * its text and hands a press on to onPress.
 */
#include "ui/tools/looper/LoopMidiView.h"

#include "ui/kit/AppFont.h"

LoopMidiView::LoopMidiView()
{
    button.onClick = [this] {
        // The callback is optional; calling an empty std::function would throw.
        if (onPress) onPress();
    };
    addAndMakeVisible(button);
    setText("LEARN");
}

void LoopMidiView::setText(const juce::String& text)
{
    button.setButtonText(text);
}

void LoopMidiView::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::white.withAlpha(0.4f));
    g.fillEllipse(getLocalBounds().toFloat());
}

void LoopMidiView::resized()
{
    button.setBounds(getLocalBounds());
}

// Up to two centred lines in black.
void LoopMidiView::TitleButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(juce::Colours::black);
    g.setFont(appFont(24.0f, true));
    g.drawFittedText(getButtonText(), getLocalBounds(), juce::Justification::centred, 2);
}
