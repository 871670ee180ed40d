#pragma once

#include "ui/studio/screens/drums/ArcGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class DrumsArcButton;

// The floating shape of a pattern button that follows the finger across the window while the button is
// dragged. It starts as the button's ring sector with its caption and, over the first 120 points of vertical
// movement (sideways movement changes nothing), turns to point down (a sector of the lower half) or up, then
// in the last quarter stretches into a bar whose width grows with the pattern's length in beats, its caption
// turning upright. Painted as a pressed pattern button; it takes no clicks. Main thread only.
class DrumsArcAnim final : public juce::Component, private juce::Timer
{
public:
    static constexpr float fullChangeDistance = 120.0f;

    // What the shape is drawn from: the button's sector, caption side and length in beats.
    struct Source
    {
        ArcGeometry::Sector arc;
        bool labelToInside = false;
        float magnifyFactor = 0.0f;
    };
    // The closed outline: P0 to P1 through C1 and C2, a line to P2, P2 to P3 through C3 and C4, back to P0.
    struct Outline
    {
        std::array<juce::Point<float>, 4> corners;
        std::array<juce::Point<float>, 4> controls;
        juce::Path path() const;
    };
    static Outline outlineAt(const Source& source, juce::Point<float> centre, float animPosition, bool is4inch);
    static juce::Point<float> labelCentreAt(const Source& source, juce::Point<float> centre, float animPosition);
    static float labelRotationAt(const Source& source, float animPosition);

    DrumsArcAnim();

    // Copies the button's shape and caption; the view's frame must already be the button's, in the window,
    // and grows about its centre to hold the shape as it turns.
    void setShapeFrom(DrumsArcButton& button);
    // Centres the shape on a point of the window and reshapes it.
    void updateCenter(juce::Point<float> at);
    void updateShape();

    float getAnimPosition() const { return animPosition; }
    bool getIs4inch() const { return is4inch; }
    void setIs4inch(bool large) { is4inch = large; }
    const juce::Label& rotatedLabel() const { return label; }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;
    juce::Point<float> centre() const { return getLocalBounds().toFloat().getCentre(); }

    Source source;
    juce::Label label;
    float animPosition = 0.0f;
    float startPosition = 0.0f;
    bool is4inch = true;
};
