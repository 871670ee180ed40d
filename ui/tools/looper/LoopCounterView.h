#pragma once

#include "ui/tools/looper/LoopCounterProgressView.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The count-in disk of a loop pad: the wedge of the count-in's progress under its glass, and a big digit
// counting the beats down from 4 to 1. Main thread only.
class LoopCounterView : public juce::Component
{
public:
    LoopCounterView();

    void setProgress(float x);
    float progress() const { return value; }
    juce::String digit() const { return label.getText(); }

    void resized() override;

private:
    float value = 0.0f;
    LoopCounterProgressView progressView;
    juce::ImageComponent glassImage;
    juce::Label label;
};
