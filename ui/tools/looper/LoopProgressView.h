#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The play position of a loop pad: a ring of 24 arc segments around the pad's centre, lit green from the
// top, clockwise, up to the position; unlit segments are dark grey. Main thread only.
class LoopProgressView : public juce::Component
{
public:
    static constexpr int numLines = 24;
    // The top, in the angles of the screen (clockwise from the positive x axis).
    static constexpr float startAngle = 4.712389f;

    LoopProgressView() { setInterceptsMouseClicks(false, false); }

    void setProgress(float p);
    float progress() const { return value; }
    void setShowProgress(bool on);
    bool showsProgress() const { return show; }
    juce::Colour segmentColour(int segment) const;

    void paint(juce::Graphics& g) override;

private:
    float value = 0.0f;
    bool show = false;
};
