#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small triangle that lights as a tuner's flat or sharp indicator: filled with its on or off colour, its
// apex on the middle of the left edge (pointing left) or of the right edge. Main thread only.
class TunerViewTriangle : public juce::Component
{
public:
    static inline const juce::Colour defaultOff = juce::Colours::lightgrey.withAlpha(0.3f);
    static inline const juce::Colour defaultOn = juce::Colour(0, 255, 0);

    explicit TunerViewTriangle(bool pointsToLeft = false);

    void setOn(bool on);
    bool isOn() const { return lit; }
    bool isToLeft() const { return toLeft; }
    void setColours(juce::Colour off, juce::Colour on);
    juce::Colour fill() const { return lit ? onColour : offColour; }

    // The triangle in the bounds: apex at the left edge's middle when it points left.
    static juce::Path shape(juce::Rectangle<float> bounds, bool apexOnLeft);
    void paint(juce::Graphics& g) override;

private:
    bool toLeft;
    bool lit = false;
    juce::Colour offColour = defaultOff;
    juce::Colour onColour = defaultOn;
};
