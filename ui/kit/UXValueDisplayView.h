#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small floating bubble that shows a control's value while it is changed; the control sets the
// label's text and places the bubble. Main thread only.
class UXValueDisplayView : public juce::Component
{
public:
    UXValueDisplayView()
    {
        setInterceptsMouseClicks(false, false);
        label.setJustificationType(juce::Justification::centred);
        label.setColour(juce::Label::textColourId, juce::Colours::white);
        label.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(label);
    }

    juce::Label label;

    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colours::black.withAlpha(0.75f));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 6.0f);
    }
    void resized() override { label.setBounds(getLocalBounds()); }
};
