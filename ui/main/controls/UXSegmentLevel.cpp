/*
 * Quantises the fraction on its way in and out, and the stored count just before drawing, so that
 * drags land on segments too.
 */
#include "ui/main/controls/UXSegmentLevel.h"

#include <cmath>

float UXSegmentLevel::quantised(float fraction) const
{
    if (segmentRange() <= 0) return fraction;
    const auto segments = static_cast<float>(segmentRange());
    return std::round(fraction * segments) / segments;
}

float UXSegmentLevel::value() const
{
    return quantised(UXLevel::value());
}

void UXSegmentLevel::setValue(float value)
{
    rounded = quantised(juce::jlimit(0.0f, 1.0f, value));
    UXLevel::setValue(rounded);
}

void UXSegmentLevel::displaceFilmForCurrentValue()
{
    if (range() > 0)
    {
        rounded = quantised(currentValue() / static_cast<float>(range()));
        // Stored directly, since `setSteps` would call back into this method. With a range of 10
        // and 4 quantisation steps, count 6 becomes 0.5 and is stored as 5.
        setCurrentValue(rounded * static_cast<float>(range()));
    }
    UXLevel::displaceFilmForCurrentValue();
}
