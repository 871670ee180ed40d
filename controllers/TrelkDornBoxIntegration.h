#pragma once

#include "controllers/TrelkDornBoxSettingsModel.h"
#include "dsp/engine/ParameterRef.h"
#include "platform/base/MainQueue.h"

#include <array>
#include <atomic>

class MidiManager;
class MidiOutput;
class SectionSource;
namespace QN::ZRB::TK
{
class TunerManager;
}

// The foot-controller interface that speaks MIDI: its footswitches and pedal reach the rig through the
// MIDI bindings; this answers its other controls, scales its two external inputs and lights its
// footswitches. Its external inputs follow their settings model, and a calibration records a pedal's end
// positions, which scale its raw values to 0 to 1 before its output range applies. The control-change
// relays run on the audio thread: they never block, send their replies at once and move their work on the
// tools and the screens to the main queue (each value of an external input is posted as
// "TrelkDornBoxExtPedalValueChangedNotification"). Everything else is main thread.
class TrelkDornBoxIntegration
{
public:
    // An external input: a pedal mapped into an output range in percent, or a switch.
    struct ExternalInput
    {
        enum Kind : int
        {
            pedal,
            momentarySwitch,
            latchingSwitch
        };
        Kind kind = pedal;
        int minPercent = 0;
        int maxPercent = 100;
    };
    static constexpr int bankIndexControl = 80;
    static constexpr int lastBank = 127;

    // The settings are read from and saved to the store.
    explicit TrelkDornBoxIntegration(Platform::UserDefaults& defaults);
    ~TrelkDornBoxIntegration();
    TrelkDornBoxIntegration(const TrelkDornBoxIntegration&) = delete;
    TrelkDornBoxIntegration& operator=(const TrelkDornBoxIntegration&) = delete;

    void setMidiManager(MidiManager* manager) { midiManager = manager; }
    void setTunerManager(QN::ZRB::TK::TunerManager* manager) { tunerManager = manager; }
    void setSectionSource(const SectionSource* rig) { parameters = rig; }
    // Where the replies go; none drops them.
    void setOutput(MidiOutput* out) { output.store(out); }

    bool isConnected() const;
    // Inputs 0 and 1 (controls 12 and 64, 13 and 65); the settings model sets them up as it changes.
    void setExternalInput(int input, ExternalInput setup);
    TrelkDornBoxSettingsModel& settingsModel() { return settings; }

    // Calibration of one input: 12 or 64 starts input 1's, 13 or 65 input 2's (other controls do nothing);
    // while it runs, each record takes the input's last raw value as its minimum or maximum position.
    // Stopping ends the calibration of both; the positions recorded stay.
    void startCalibration(int cc);
    void stopCalibration();
    void recordCalibrationMinimum();
    void recordCalibrationMaximum();
    // The input being calibrated, -1 for none.
    int calibratingInput() const { return calibrating; }
    // Audio thread: a value of controls 12, 13, 64 or 65 as its input is set up; others unchanged.
    float getScaledExternalSwitchValue(float value, int cc);
    // Audio thread: 24 and 25 step the bank, 32 switches the tuner; a value of an external input is kept as
    // its raw value and posted, calibrated. Only while the interface is connected.
    void midiCCReceived(int cc, int value);
    // A newly connected interface hears the current bank, the last favourite and its footswitch lights.
    void midiConnectionChanged();
    void sendBankIndex();
    // Stores the bank (the first slot of the favourites' page shown) and sends it.
    void setBankIndex(int index);
    void sendProgramChange(int value);
    int bankIndex() const { return bank.load(std::memory_order_relaxed); }
    void updateStompModeLedFromParameter(ParameterRef parameter);
    // The lights of controls 20-23 and 26: the first parameter bound to each, or dark.
    void updateStompModeLeds();

private:
    enum Action : int32_t
    {
        bankUp,
        bankDown,
        invertTuner,
        externalValue
    };
    struct InputState
    {
        std::atomic<int> kind{ExternalInput::pedal};
        std::atomic<int> minPercent{0};
        std::atomic<int> maxPercent{100};
        // The last raw value, 0 to 1, and the calibrated end positions it is scaled between.
        std::atomic<float> raw{0.0f};
        std::atomic<float> lowest{0.0f};
        std::atomic<float> highest{1.0f};
        // Audio thread only.
        bool latched = false;
        float previous = 0.0f;
    };
    static void perform(const Platform::MainEvent& event);
    static float calibrated(const InputState& state, float value);
    void applySettings(int input);
    void record(std::atomic<float> InputState::* end);
    void send(uint8_t status, int data1, int data2, int size);
    void sendControl(int cc, int value) { send(0xB0, cc, value, 3); }
    int lightValue(ParameterRef parameter) const;

    MidiManager* midiManager = nullptr;
    QN::ZRB::TK::TunerManager* tunerManager = nullptr;
    const SectionSource* parameters = nullptr;
    std::atomic<MidiOutput*> output{nullptr};
    std::array<InputState, 2> inputs;
    TrelkDornBoxSettingsModel settings;
    int calibrating = -1;
    std::atomic<int> bank{0};
    int lastProgram = 0;
};
