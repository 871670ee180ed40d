#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A row of segments that sets a tempo from where it is touched: the left end is 55 BPM, the right end 240,
// and as many segments are lit as the tempo reaches along the range. Every touch and move tells
// `onValueChanged`; the owner reads `bpmValue`. Main thread only.
class MetronomeBar : public juce::Component
{
public:
    static constexpr float lowest = 55.0f, highest = 240.0f;
    static constexpr int numSegments = 21;
    static inline const juce::Colour offColour = juce::Colour(29, 28, 25);
    static inline const juce::Colour litColour = juce::Colour::fromFloatRGBA(253.0f / 255.0f, 164.0f / 255.0f, 0.2f, 1.0f);

    void setBpmValue(float bpm);
    float bpmValue() const { return value; }
    int litSegments() const { return lit; }
    // Where segment `index` stands.
    juce::Rectangle<float> segmentBounds(int index) const;

    std::function<void()> onValueChanged;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    void touchAt(float x);

    float value = 120.0f;
    int lit = 0;
};
