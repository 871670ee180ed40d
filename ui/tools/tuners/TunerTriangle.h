#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The precision tuner's flat or sharp mark: a triangle, its base on one edge and its apex on the middle of
// the other, drawn faint when off, green when in tune and red when out. Main thread only.
class TunerTriangle : public juce::Component
{
public:
    static inline const juce::Colour offColour = juce::Colours::white.withAlpha(0.1f);
    static inline const juce::Colour greenColour = juce::Colour(25, 149, 27).withAlpha(0.6f);
    static inline const juce::Colour redColour = juce::Colour(209, 9, 21).withAlpha(0.6f);

    // Pointing "to the left" means the base on the left edge and the apex on the right edge's middle.
    explicit TunerTriangle(bool pointsToLeft = true);

    void setOffMode();
    void setGreenMode();
    void setRedMode();
    juce::Colour drawColour() const { return colour; }
    bool pointsToLeft() const { return toLeft; }

    void paint(juce::Graphics& g) override;

private:
    void draw(juce::Colour c);

    bool toLeft;
    juce::Colour colour = offColour;
};
