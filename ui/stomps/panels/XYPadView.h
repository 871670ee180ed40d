#pragma once

#include "ui/stomps/panels/UIMovePoint.h"

// An XY pad: its image with the finger mark on it. X runs 0 to 1 across, Y 0 to 1 upwards: X = x / W,
// Y = 1 - y / H for the mark's centre (x, y) in a pad W wide and H high. A touch anywhere on the pad moves
// the mark as a touch on the mark does. Main thread only.
class XYPadView : public juce::Component
{
public:
    XYPadView();

    UIMovePoint& fingerMark() { return mark; }
    const UIMovePoint& fingerMark() const { return mark; }

    juce::Point<float> pointFor(float x, float y) const;
    float xAt(juce::Point<float> point) const;
    float yAt(juce::Point<float> point) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override { mark.mouseDown(event); }
    void mouseDrag(const juce::MouseEvent& event) override { mark.mouseDrag(event); }
    void mouseUp(const juce::MouseEvent& event) override { mark.mouseUp(event); }

private:
    UIMovePoint mark;
};
