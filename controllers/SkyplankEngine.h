#pragma once

#include "controllers/FootController.h"

#include <array>
#include <memory>

class FootswitchListener;
namespace Platform
{
class UserDefaults;
}

// The Bluetooth foot controller: four lit footswitches, in program-change or control-change mode, each
// mode with banks 0-31. No radio is reached from here: the device layer reports the controller ready
// (`setConnected`) and its presses, and reads the lights. Main thread.
class SkyplankEngine final : public FootController
{
public:
    static constexpr int footswitchCount = 4;
    static constexpr int lastBank = 31;

    // The process-wide engine, replacing an earlier one; `shared` is null before the first.
    static SkyplankEngine& create(Platform::UserDefaults& defaults);
    static SkyplankEngine* shared();

    explicit SkyplankEngine(Platform::UserDefaults& defaults) : defaults(defaults) {}

    // Kept weakly; its owner lets go of it before it ends.
    void setFootswitchListener(FootswitchListener* listener) { footswitches = listener; }
    FootswitchListener* footswitchListener() const { return footswitches; }

    void startScanDevices() { scanning = true; }
    bool isScanning() const { return scanning; }
    // The device layer: the controller is ready, connected and its service initialised, or gone. The
    // first connection is remembered in the user defaults.
    void setConnected(bool on);
    bool isReady() const override { return ready; }

    // In control-change mode a press toggles the switch's light and sends its state (127 lit, 0 dark) on
    // its control index in the current bank.
    void footswitchPressed(int footswitch);
    int controlIndex(int footswitch) const override
    {
        return controlChangeBank * footswitchCount + footswitch;
    }

    bool isProgramChangeMode() const override { return programChangeMode; }
    // Announces the change before and after it; the lights go dark and the last active one is 4 (none).
    void setProgramChangeMode(bool on);
    // The current mode's bank, one up or down within 0-31.
    void handleBankUp();
    void handleBankDown();
    int currentProgramChangeBank() const { return programChangeBank; }
    int currentControlChangeBank() const { return controlChangeBank; }

    void setLed(int footswitch, bool on) override;
    bool isLedOn(int footswitch) const;
    int lastActiveLed() const { return lastLed; }

private:
    void stepBank(int step);

    Platform::UserDefaults& defaults;
    FootswitchListener* footswitches = nullptr;
    bool scanning = false;
    bool ready = false;
    bool programChangeMode = false;
    int programChangeBank = 0;
    int controlChangeBank = 0;
    std::array<bool, footswitchCount> leds{};
    int lastLed = footswitchCount;
};
