#pragma once

// What the MIDI manager asks of the Bluetooth foot controller and sets on it: whether it can take bindings,
// its mode, the control index of each footswitch and the footswitch lights. Main thread.
class FootController
{
public:
    // The user default that remembers the controller was ever connected.
    static constexpr const char* everConnectedKey = "SkyplankHasBeenConnected";

    virtual ~FootController() = default;
    virtual bool isReady() const = 0;
    virtual bool isProgramChangeMode() const = 0;
    virtual int controlIndex(int footswitch) const = 0;
    virtual void setLed(int footswitch, bool on) = 0;
};
