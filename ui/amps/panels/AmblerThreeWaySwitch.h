#pragma once

#include "ui/kit/UXThreeWaySwitch.h"

// A switch of a few positions, each drawn by an image of its own, that keeps the automation tint: while
// its parameter is bound, every position shows its image tinted with `colorHighlight`, in both states.
// Main thread only.
class AmblerThreeWaySwitch final : public UXThreeWaySwitch
{
public:
    void setInternalState(int state) override;
    void setUseColorHighlight(bool on) override;
};
