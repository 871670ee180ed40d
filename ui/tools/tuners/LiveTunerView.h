#pragma once

#include "ui/kit/Idiom.h"
#include "ui/tools/tuners/TunerViewTriangle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The live-performance screen's large tuner: an arc of 50 divisions, 25 each side of a central marker, lit
// green from the centre outwards as far as the note is off, with the note name in big green letters, a
// flat and a sharp arrow and the scale's labels. The lit count glides 0.9 divisions per reading. Main thread
// only.
class LiveTunerView : public juce::Component
{
public:
    static constexpr int divisionsPerSide = 25;
    static constexpr float inTuneCents = 3.0f;
    static constexpr float glideStep = 0.9f;
    static inline const juce::Colour offColour = juce::Colours::darkgrey;
    static inline const juce::Colour onColour = juce::Colour(0, 255, 0);

    explicit LiveTunerView(Idiom idiom);

    void noteDetected(bool detected, int note, float cents);

    // What a user sees: the note's name (empty when hidden), each division lit or not (0..24 flat, 0 at the
    // centre; 25..49 sharp), the central marker and the arrows.
    juce::String noteName() const;
    bool isDivisionLit(int division) const { return lit[size_t(division)]; }
    int litDivisions() const;
    bool isCentralLit() const { return centralLit; }
    const TunerViewTriangle& flatArrow() const { return triangleLeft; }
    const TunerViewTriangle& sharpArrow() const { return triangleRight; }
    float actualAnimationValue() const { return actual; }
    // The centre of a division on the arc, and its angle from the vertical in degrees (sharp to the right).
    juce::Point<float> divisionCentre(int division) const;
    float divisionAngle(int division) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    struct Sizes
    {
        int divisionHeight, divisionWidth, markerWidth, radius, noteWidth, noteHeight;
        float noteFont;
        int centreHeight, arrow, arrowDistance, labelWidth, labelHeight;
        float labelFont;
    };
    void clear();

    Sizes sizes;
    std::array<bool, 2 * divisionsPerSide> lit{};
    bool centralLit = false;
    float actual = -1.0f;
    juce::Label noteLabel;
    std::array<juce::Label, 5> scale; // "-50", "-25", "+25", "+50", "0"
    TunerViewTriangle triangleLeft{false}, triangleRight{true};
};
