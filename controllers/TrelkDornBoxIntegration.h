#pragma once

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
// footswitches. The control-change relays run on the audio thread: they never block, send their replies
// at once and move their work on the tools to the main queue. Everything else is main thread.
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

    TrelkDornBoxIntegration();
    ~TrelkDornBoxIntegration();
    TrelkDornBoxIntegration(const TrelkDornBoxIntegration&) = delete;
    TrelkDornBoxIntegration& operator=(const TrelkDornBoxIntegration&) = delete;

    void setMidiManager(MidiManager* manager) { midiManager = manager; }
    void setTunerManager(QN::ZRB::TK::TunerManager* manager) { tunerManager = manager; }
    void setSectionSource(const SectionSource* rig) { parameters = rig; }
    // Where the replies go; none drops them.
    void setOutput(MidiOutput* out) { output.store(out); }

    bool isConnected() const;
    // Inputs 0 and 1 (controls 12 and 64, 13 and 65).
    void setExternalInput(int input, ExternalInput setup);
    // Audio thread: a value of controls 12, 13, 64 or 65 as its input is set up; others unchanged.
    float getScaledExternalSwitchValue(float value, int cc);
    // Audio thread: 24 and 25 step the bank, 32 switches the tuner.
    void midiCCReceived(int cc, int value);
    // A newly connected interface hears the current bank, the last favourite and its footswitch lights.
    void midiConnectionChanged();
    void sendBankIndex();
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
        invertTuner
    };
    struct InputState
    {
        std::atomic<int> kind{ExternalInput::pedal};
        std::atomic<int> minPercent{0};
        std::atomic<int> maxPercent{100};
        // Audio thread only.
        bool latched = false;
        float previous = 0.0f;
    };
    static void perform(const Platform::MainEvent& event);
    void send(uint8_t status, int data1, int data2, int size);
    void sendControl(int cc, int value) { send(0xB0, cc, value, 3); }
    int lightValue(ParameterRef parameter) const;

    MidiManager* midiManager = nullptr;
    QN::ZRB::TK::TunerManager* tunerManager = nullptr;
    const SectionSource* parameters = nullptr;
    std::atomic<MidiOutput*> output{nullptr};
    std::array<InputState, 2> inputs;
    std::atomic<int> bank{0};
    int lastProgram = 0;
};
