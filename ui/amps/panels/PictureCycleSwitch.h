#pragma once

#include "ui/kit/UXSwitch.h"

#include <string>
#include <vector>

// A switch that shows one picture per position (the same in both states), tinted while its automation
// highlight is on. Its owner steps it (`nextState`, usually from its value-changed action); the kinds
// differ in how they cycle and take new pictures. Main thread only.
class PictureCycleSwitch : public UXSwitch
{
public:
    int internalState() const { return state; }
    // Stores the position and shows its picture when it is one of the list's (negative positions are not).
    virtual void setInternalState(int position);
    virtual void nextState() = 0;
    const std::vector<std::string>& imageNames() const { return names; }

    void setUseColorHighlight(bool on) override;

protected:
    // The picture of the position, tinted as the switch is.
    void showPicture(const std::string& name);
    std::vector<std::string> names;
    int state = 0;
};
