#pragma once

#include "ui/amps/panels/PictureCycleSwitch.h"

// The Xenode heads' mode flip switch: three positions (up, centre, down), its pictures set at creation. It
// always cycles through three positions, and a new list of pictures shows the current position at once.
// Main thread only.
class HaldenThreeWaySwitch final : public PictureCycleSwitch
{
public:
    static constexpr const char* up = "HaldenXenodeFlipSwitchUp";
    static constexpr const char* centre = "HaldenXenodeFlipSwitchCenter";
    static constexpr const char* down = "HaldenXenodeFlipSwitchDown";

    HaldenThreeWaySwitch();

    // 0 -> 1 -> 2 -> 0; any position above 1 goes to 0.
    void nextState() override;
    void setImageNames(std::vector<std::string> imageNames);
};
