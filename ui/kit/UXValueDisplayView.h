#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small floating bubble that shows a control's value while it is changed; the control sets the
// label's text and places the bubble. Main thread only.
class UXValueDisplayView : public juce::Component
{
public:
    UXValueDisplayView();

    juce::Label label;

    void paint(juce::Graphics& g) override;
    void resized() override;
};
