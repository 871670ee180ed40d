#pragma once

#include "ui/kit/UXSwitch.h"

#include <string>
#include <vector>

// The Xenode heads' mode flip switch: three positions (up, centre, down), each with its picture. Unlike the
// general three-way switch its pictures are set at creation, it always cycles through three positions, a
// new list of pictures shows the current position at once, and the picture shown is tinted while the
// switch's automation highlight is on. Main thread only.
class HaldenThreeWaySwitch final : public UXSwitch
{
public:
    static constexpr const char* up = "HaldenXenodeFlipSwitchUp";
    static constexpr const char* centre = "HaldenXenodeFlipSwitchCenter";
    static constexpr const char* down = "HaldenXenodeFlipSwitchDown";

    HaldenThreeWaySwitch();

    int internalState() const { return state; }
    // Stores the position and shows its picture when it is one of the list's (negative positions are not).
    void setInternalState(int position);
    // 0 -> 1 -> 2 -> 0; any position above 1 goes to 0.
    void nextState();

    const std::vector<std::string>& imageNames() const { return names; }
    void setImageNames(std::vector<std::string> imageNames);

    void setUseColorHighlight(bool on) override;

private:
    std::vector<std::string> names{up, centre, down};
    int state = 0;
};
