#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A loop pad's volume fader: a circle filled from the bottom up to its value. Dragging up by one view
// width raises the value by 1, from the value at the press. Main thread only.
class LoopMixView : public juce::Component
{
public:
    LoopMixView();

    void setValue(float v);
    float value() const { return current; }
    // The filled part, in the view's coordinates.
    juce::Rectangle<float> filledArea() const;
    // The user moved the fader.
    std::function<void()> onValueChange;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    float current = 1.0f;
    float lastValue = 1.0f;
    double panPoint = 0.0;
};
