#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A view filled with one colour, taking no clicks: lines, overlays and highlights of the studio screens.
class FilledView final : public juce::Component
{
public:
    explicit FilledView(juce::Colour fill = {}) : colour(fill) { setInterceptsMouseClicks(false, false); }
    juce::Colour getColour() const { return colour; }
    void setColour(juce::Colour fill)
    {
        colour = fill;
        repaint();
    }
    void paint(juce::Graphics& g) override { g.fillAll(colour); }

private:
    juce::Colour colour;
};
