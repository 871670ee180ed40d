#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A needle meter over its printed face: the needle turns about a pivot `displaceOffset` points below the
// view's bottom centre, from `degreesLeft` at 0 to `degreesRight` at 1 (0 degrees points up, growing
// clockwise), and shows inside the face. It takes no touches.
class VNAnalogMeter final : public juce::Component
{
public:
    static constexpr const char* faceImage = "MixerMeterFace";

    VNAnalogMeter();

    void setValue(float value);
    float value() const { return level; }
    void setDisplaceOffset(float points) { displace = points; }
    void setDegreesLeft(float degrees) { left = degrees; }
    void setDegreesRight(float degrees) { right = degrees; }
    // The needle's angle now, in degrees.
    float needleDegrees() const;

    void paint(juce::Graphics& g) override;

private:
    NamedImage face;
    float level = 0.0f;
    float displace = 0.0f, left = -45.0f, right = 45.0f;
};
