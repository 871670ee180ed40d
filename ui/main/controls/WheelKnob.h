#pragma once

#include "ui/main/controls/UXKnob.h"

// A thumb wheel with three rest positions, frames 0, 1/3 and 2/3 of its film, counted round the wheel: past
// the last position the next one is frame 0 again.
class WheelKnob : public UXKnob
{
public:
    // Moves to the nearest rest position (a frame half way between two goes to the lower one); when that
    // moved the wheel, redraws and sends value-changed.
    void moveToSnappedValue();
};
