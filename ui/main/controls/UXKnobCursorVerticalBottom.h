#pragma once

#include "ui/main/controls/UXCursor.h"

// A knob cursor: a knob-like cap that slides up its track from the bottom (0) to the top (1), as a vertical
// fader does.
class UXKnobCursorVerticalBottom : public UXCursor
{
public:
    UXKnobCursorVerticalBottom() : UXCursor(Axis::vertical) {}
};
