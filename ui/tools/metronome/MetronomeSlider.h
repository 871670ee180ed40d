#pragma once

#include "ui/kit/OneShotTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A box that steps a whole number up or down: a tap on the upper half adds one, on the lower half takes one
// away; a drag steps once per move in its direction; holding a half repeats the step after a second, faster
// and faster. The value stays within its limits, and the triangle of a limit reached is dimmed. Every step
// tells `onValueChanged`; the owner reads `value`. Main thread only.
class MetronomeSlider : public juce::Component
{
public:
    static constexpr int repeatDelayMs = 1000;
    static constexpr double firstRepeatGap = 0.3;
    static constexpr double repeatGapStep = 0.01;

    MetronomeSlider();

    void setValue(int v);
    int value() const { return current; }
    void setMinValue(int v) { minValue = v; }
    void setMaxValue(int v) { maxValue = v; }
    int getMinValue() const { return minValue; }
    int getMaxValue() const { return maxValue; }
    bool isTopTriangleDimmed() const { return topDimmed; }
    bool isBottomTriangleDimmed() const { return bottomDimmed; }
    bool isTopHighlighted() const { return topHighlight; }
    bool isBottomHighlighted() const { return bottomHighlight; }
    bool isRepeating() const { return repeating; }
    // The gap before the next repeated step, in seconds.
    double repeatGap() const { return timerGap; }

    std::function<void()> onValueChanged;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void step(int by);
    void startRepeat();
    void repeatStep();
    void stopRepeat();

    int current = 120, minValue = 55, maxValue = 240;
    bool dragged = false, touchedOnTop = false, repeating = false;
    bool topHighlight = false, bottomHighlight = false, topDimmed = false, bottomDimmed = false;
    float lastY = 0.0f;
    double timerGap = firstRepeatGap;
    OneShotTimer timer;
};
