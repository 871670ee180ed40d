#pragma once

#include "ui/main/controls/UXKnob.h"

#include <algorithm>

// A knob of `triggerValuesCount` positions spread evenly over its film: it reads and takes fractions
// 0, 1/(n - 1), ... 1, or with `useIntegerValues` the position numbers 0 to n - 1, and a drag jumps from
// position to position.
class UXKnobTrigger : public UXKnob
{
public:
    // The position nearest the knob's reading; also kept as `triggerValue`.
    float value() const override;
    void setValue(float value) override;
    float triggerValue() const { return lastTriggerValue; }

    // Snaps the film position to the nearest of the positions first.
    void displaceFilmForCurrentValue() override;
    float invertedValue(float x) const override { return static_cast<float>(steps()) - x; }

    int triggerValuesCount = 2;
    bool useIntegerValues = false;

private:
    // The number of steps between the positions, n - 1, at least 1.
    int steps() const { return std::max(triggerValuesCount - 1, 1); }

    mutable float lastTriggerValue = 0.0f;
};
