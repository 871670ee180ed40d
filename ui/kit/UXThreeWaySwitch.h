#pragma once

#include "ui/kit/UXSwitch.h"

#include <string>
#include <vector>

// A switch of several positions, one image name per position. The owner moves it with `nextState` and
// `previousState` (usually from its value-changed handler); the position shown is `internalState`.
class UXThreeWaySwitch : public UXSwitch
{
public:
    const std::vector<std::string>& imageNames() const { return names; }
    // Takes the names without redrawing; the next state change shows them.
    void setImageNames(std::vector<std::string> imageNames) { names = std::move(imageNames); }

    int internalState() const { return state; }
    // Stores the state and shows its image when the state is a valid index.
    virtual void setInternalState(int newState);
    // One position on, wrapping from the last to 0.
    void nextState();
    // One position back, wrapping from 0 to the last.
    void previousState();

private:
    std::vector<std::string> names;
    int state = 0;
};
