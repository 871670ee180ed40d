#pragma once

// Hears the foot controller's footswitches: a press sends the switch's control index and its new value.
// Main thread.
class FootswitchListener
{
public:
    virtual ~FootswitchListener() = default;
    virtual void footswitchChanged(int control, int value) = 0;
};
