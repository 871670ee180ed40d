#pragma once

#include <array>
#include <memory>

class MidiManager;
namespace Platform
{
class UserDefaults;
}

// The Bluetooth foot controller: four lit footswitches, in program-change or control-change mode, each
// mode with banks 0-31. No radio is reached from here: the device layer reports the controller ready
// (`setConnected`) and its presses, and reads the lights. Main thread.
class SkyplankEngine
{
public:
    static constexpr int footswitchCount = 4;
    static constexpr int lastBank = 31;
    static constexpr const char* everConnectedKey = "SkyplankHasBeenConnected";

    // The process-wide engine, replacing an earlier one; `shared` is null before the first.
    static SkyplankEngine& create(Platform::UserDefaults& defaults);
    static SkyplankEngine* shared();

    explicit SkyplankEngine(Platform::UserDefaults& defaults) : defaults(defaults) {}

    // Kept weakly; the manager lets go of itself when it ends.
    void setAppMidiManager(MidiManager* manager) { midiManager = manager; }
    MidiManager* appMidiManager() const { return midiManager; }

    void startScanDevices() { scanning = true; }
    bool isScanning() const { return scanning; }
    // The device layer: the controller is ready, connected and its service initialised, or gone. The
    // first connection is remembered in the user defaults.
    void setConnected(bool on);
    bool isReady() const { return ready; }

    // In control-change mode a press toggles the switch's light and sends its state (127 lit, 0 dark) on
    // its control index in the current bank.
    void footswitchPressed(int footswitch);
    int controlIndex(int footswitch) const { return controlChangeBank * footswitchCount + footswitch; }

    bool isProgramChangeMode() const { return programChangeMode; }
    // Announces the change before and after it; the lights go dark and the last active one is 4 (none).
    void setProgramChangeMode(bool on);
    // The current mode's bank, one up or down within 0-31.
    void handleBankUp();
    void handleBankDown();
    int currentProgramChangeBank() const { return programChangeBank; }
    int currentControlChangeBank() const { return controlChangeBank; }

    void setLed(int footswitch, bool on);
    bool isLedOn(int footswitch) const;
    int lastActiveLed() const { return lastLed; }

private:
    void stepBank(int step);

    Platform::UserDefaults& defaults;
    MidiManager* midiManager = nullptr;
    bool scanning = false;
    bool ready = false;
    bool programChangeMode = false;
    int programChangeBank = 0;
    int controlChangeBank = 0;
    std::array<bool, footswitchCount> leds{};
    int lastLed = footswitchCount;
};
