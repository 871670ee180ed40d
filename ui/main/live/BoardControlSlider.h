#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The live value of an external input of the foot-controller interface: a bar filled from the left to its
// value, 0 to 1. It takes no touches.
class BoardControlSlider : public juce::Component
{
public:
    static constexpr const char* trackImageName = "BoardSliderTrack";
    static constexpr const char* fillImageName = "BoardSliderFill";

    BoardControlSlider();

    float value() const { return current; }
    // Stores the value, limited to 0 to 1, and redraws when it changed (the pedal streams its value).
    void setValue(float value);

    void paint(juce::Graphics& g) override;

private:
    float current = 0.0f;
};
