#pragma once

#include "ui/kit/UXButton.h"

// The finger mark of an XY pad: a touch inside its parent moves the mark's centre to the touch, held
// inside the parent and, when one axis is allowed, held on the other axis's stored coordinate. A touch
// start and every move send value-changed; the touch end stores the centre as the held coordinates.
// Coordinates are the parent's. Main thread only.
class UIMovePoint : public UXButton
{
public:
    enum Direction
    {
        free = 0,
        horizontalOnly = 1, // y held at yHold
        verticalOnly = 2,   // x held at xHold
    };

    int allowedDirection = free;
    double xHold = 0.0, yHold = 0.0;

    juce::Point<float> centre() const { return markCentre; }
    // Moves the mark's centre, as it is, in the parent's coordinates.
    void setCentre(juce::Point<float> centre);
    // The touch's place in the parent, held inside it and on the held coordinate.
    juce::Point<float> restrictedPointFromTouch(const juce::MouseEvent& touch) const;

    // Public, so that the pad hands the mark the touches that land beside it.
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::Point<float> markCentre;
};
