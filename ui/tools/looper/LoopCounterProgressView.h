#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The count-in's clock hand: a dark wedge from the top, clockwise, over `progress` of the disk.
class LoopCounterProgressView : public juce::Component
{
public:
    LoopCounterProgressView() { setInterceptsMouseClicks(false, false); }

    void setProgress(float p);
    float progress() const { return value; }

    void paint(juce::Graphics& g) override;

private:
    float value = 0.0f;
};
