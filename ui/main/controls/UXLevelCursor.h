#pragma once

#include "ui/main/controls/UXCursor.h"

// A horizontal fader: the cap moves along the track from the left (0) to the right (1).
class UXLevelCursor : public UXCursor
{
public:
    UXLevelCursor() : UXCursor(Axis::horizontal) {}
};
