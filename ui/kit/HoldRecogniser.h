#pragma once

#include "ui/kit/OneShotTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A long press on a view that is not a control: a press that lasts `seconds` without moving more than
// `slop` points from where it started runs `onHold` once, with the press position in the view. A release or
// a longer move cancels it. It listens to the view and everything inside it. Main thread only.
class HoldRecogniser : public juce::MouseListener
{
public:
    HoldRecogniser(juce::Component& view, double seconds = 0.5, float slop = 10.0f);
    ~HoldRecogniser() override;

    std::function<void(juce::Point<float> where)> onHold;
    bool isPending() const { return timer.isRunning(); }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::Component& view;
    int milliseconds;
    float slop;
    juce::Point<float> pressed;
    OneShotTimer timer;
};
