#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A level meter of LED squares, lit from the start of its long side up to the level shown: green, then
// amber, then red at the top. On a logarithmic scale the level is read in decibels over the meter's range
// (`floorDb` to 0 dB); otherwise a value of 0 to 1 lights that share of the LEDs. Main thread only.
class SettingsMeter : public juce::Component
{
public:
    static constexpr int ledCount = 16;
    static constexpr float floorDb = -60.0f;

    // The outline of the LED squares.
    void setLedsOutlineColor(juce::Colour colour);
    void setLogScale(bool on);
    // The level shown, as the meter's source gives it (a linear peak, 0 to 1 at full scale).
    void setValue(float value);
    float value() const { return level; }
    // The share of the meter the level reaches, 0 at the floor to 1 at the top.
    float shownLevel() const;
    int litLeds() const;

    void paint(juce::Graphics& g) override;

private:
    juce::Colour ledColour(int led) const;

    juce::Colour outline = juce::Colours::black;
    bool logScale = false;
    float level = 0.0f;
};
