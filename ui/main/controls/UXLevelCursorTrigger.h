#pragma once

#include "ui/main/controls/UXLevelCursor.h"

// A fader with fixed positions: its value is the nearest of `count` evenly spaced positions, as a fraction
// 0 to 1. The cap is set at a position and settles at the nearest one when the finger lifts. With integer
// values, `setValue` takes a position number, 0 to count - 1.
class UXLevelCursorTrigger : public UXLevelCursor
{
public:
    void setTriggerValuesCount(int count) { positions = count; }
    void setUseIntegerValues(bool on) { integerValues = on; }

    float value() const override;
    void setValue(float value) override;

protected:
    void mouseUp(const juce::MouseEvent& event) override;

private:
    // The fraction moved to the nearest position.
    float snapped(float fraction) const;

    int positions = 2;
    bool integerValues = false;
};
