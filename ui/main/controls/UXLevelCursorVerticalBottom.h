#pragma once

#include "ui/main/controls/UXCursor.h"

// A vertical fader: the cap moves up the track from the bottom (0) to the top (1).
class UXLevelCursorVerticalBottom : public UXCursor
{
public:
    UXLevelCursorVerticalBottom() : UXCursor(Axis::vertical) {}
};
