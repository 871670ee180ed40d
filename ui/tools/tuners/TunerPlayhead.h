#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The white marker at the right end of the precision tuner's trace: a triangle pointing left, moved by its
// host to the newest value. Main thread only.
class TunerPlayhead : public juce::Component
{
public:
    TunerPlayhead() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override;
};
