/*
 * Rounds whatever the knob base reads, takes or draws to the nearest of n - 1 equal steps.
 */
#include "ui/main/controls/UXKnobTrigger.h"

#include <cmath>

float UXKnobTrigger::value() const
{
    const float n = static_cast<float>(steps());
    const float step = std::round(UXKnob::value() * n);
    lastTriggerValue = useIntegerValues ? step : step / n;
    return lastTriggerValue;
}

void UXKnobTrigger::setValue(float value)
{
    const float n = static_cast<float>(steps());
    const float fraction = juce::jlimit(0.0f, 1.0f, useIntegerValues ? value / n : value);
    lastTriggerValue = std::round(fraction * n) / n;
    UXKnob::setValue(lastTriggerValue);
}

void UXKnobTrigger::displaceFilmForCurrentValue()
{
    const float last = static_cast<float>(filmCount() - 1);
    const float n = static_cast<float>(steps());
    // With 5 positions on a film of 101 frames, frame 30 is 1.2 steps, rounds to 1 and becomes
    // frame 25. A film of one frame is left alone, as it would divide by zero.
    if (last > 0.0f) setCurrentValue(last * std::round(currentValue() / last * n) / n);
    UXKnob::displaceFilmForCurrentValue();
}
