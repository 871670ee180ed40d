#pragma once

#include <juce_graphics/juce_graphics.h>

// The speaker-cone geometry of the cabinet picture: one radius and two cone centres, in the picture's points
// (y grows downwards). It keeps a dragged point inside its cone, measures it as the cab section's placement
// values (axis: 0 on the centre to 1 on the rim; X: −1 at the left rim to 1 at the right rim) and turns
// stored values back into positions. Cone 0 is the first microphone's, any other the second's. A cabinet
// whose two centres share their x has one cone: the first microphone keeps to its left half, the second to
// its right half. The vertical axis stays off: vertical values are 0 and vertical positions the centre line.
class CabManager
{
public:
    void setup(double diameter, juce::Point<double> centre1, juce::Point<double> centre2);

    double radius() const { return coneRadius; }
    juce::Point<double> coneCenter(int cone) const { return cone == 0 ? cone1 : cone2; }
    bool enableYAxis() const { return yAxis; }
    bool isSingleCone() const { return cone1.x == cone2.x; }

    // The point moved into the cone: the single cone's half first, then onto the rim when not strictly inside.
    juce::Point<double> pointInCone(juce::Point<double> p, int cone) const;
    // The rim point on the ray from the centre through the point; a zero offset on either axis counts as 1.
    juce::Point<double> pointOnCone(juce::Point<double> p, int cone) const;
    // The point's x inside the cone; outside, the rim's x at the point's (clamped) height on its side.
    double constrainedXForPoint(juce::Point<double> p, int cone) const;

    float axisValueOfPoint(juce::Point<double> p, int cone) const;
    float xAxisValueOfPoint(juce::Point<double> p, int cone) const;
    float yAxisValueOfPoint(juce::Point<double> p, int cone) const;
    // Positions of stored values; on a single cone the first microphone is drawn on the left half and the
    // second on the right half whatever the sign stored.
    double xPositionForAxis(float value, int cone) const;
    double yPositionForAxis(float value, int cone) const;

private:
    bool isInside(juce::Point<double> p, int cone) const;

    double coneRadius = 0.0;
    juce::Point<double> cone1, cone2;
    bool yAxis = false;
};
