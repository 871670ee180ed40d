#pragma once

#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/PanRecogniser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The main button of a loop pad, over its disk: a tap, a pan and a long press. A press that became a pan
// or a long press is no tap. Main thread only.
class LoopButton final : public juce::Button
{
public:
    LoopButton();

    std::function<void()> onTap;
    // The pan ended, with its velocity in points per second.
    std::function<void(juce::Point<float> velocity)> onPanEnded;
    std::function<void()> onLongPress;

    PanRecogniser& panGesture() { return pan; }
    HoldRecogniser& holdGesture() { return hold; }

    void mouseDown(const juce::MouseEvent& event) override;
    void paintButton(juce::Graphics&, bool, bool) override {}

private:
    PanRecogniser pan{*this};
    HoldRecogniser hold{*this};
    bool gestureTaken = false;
};
