#pragma once

#include "ui/main/controls/UXLevel.h"

// A level whose value keeps to a number of segments: fractions are quantised to the nearest segment, half
// away from zero, and the lit steps are snapped to it.
class UXSegmentLevel : public UXLevel
{
public:
    int numberOfSegments = 1;

    float value() const override;
    void setValue(float value) override;
    void displaceFilmForCurrentValue() override;
    // The last quantised fraction set or drawn.
    float roundedValue() const { return rounded; }

private:
    // The quantisation steps: the segments, less the one lit at zero.
    int segmentRange() const { return numberOfSegments - showsAtZeroOffset(); }
    float quantised(float fraction) const;

    float rounded = 0.0f;
};
