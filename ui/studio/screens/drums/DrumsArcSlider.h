#pragma once

#include "ui/studio/screens/drums/ArcGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A level control shaped as a ring segment around the centre of its bounds, drawn as a fan of radial lines:
// those below the value in the highlight colour, the rest dim. A drag that begins on the ring moves the value
// by the angle the finger travels (a full scale is endAngle - startAngle), not to the point touched, and stays
// continuous across 0 degrees; a drag that begins off the ring changes nothing. `onValueChanged` follows every
// applied pointer position, also when the value stayed clamped. Main thread only.
class DrumsArcSlider final : public juce::Component
{
public:
    DrumsArcSlider();

    float startAngle = 0.0f, endAngle = 360.0f;
    float innerRadius = 0.0f, outerRadius = 0.0f;
    int linesCount = 0;
    juce::Colour hiliteColor, disabledColor;
    std::function<void()> onValueChanged;

    // Clamps to [0, 1]; repaints only when the stored value changes.
    void setValue(float newValue);
    float getValue() const { return value; }
    // How many lines are lit, and the angle of line j: the last line stands one step before endAngle.
    int litLines() const;
    float lineAngle(int line) const;
    bool dragStartedOnRing() const { return startGood; }

    ArcGeometry::Polar readFromPolar(juce::Point<float> point) const;
    void setValueFromTouch(juce::Point<float> point);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    juce::Path lines(int from, int to) const;

    float value = 0.0f;
    bool startGood = false;
    float startDragValue = 0.0f;
    float startDragAngle = 0.0f;
    float lastTouchAngle = 0.0f;
    float lastOffsetAngle = 0.0f;
};
