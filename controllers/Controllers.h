#pragma once

#include "controllers/MidiAssociation.h"
#include "dsp/engine/ParameterRef.h"

#include <optional>
#include <vector>

class DspBridge;
class DspBridgeDelegateWrapper;
class MidiBindingDelegate;
class SectionSource;
class TrelkDornBoxIntegration;
namespace QN::ZRB::TK
{
class TunerManager;
}
namespace XmlUtils
{
class Node;
}

// The controllers and accessories as the core drives them: the MIDI binding and manager, the Bluetooth
// foot controller, the foot-controller interface and input calibration. Sources of associations: 0 MIDI,
// 1 the foot controller. Destroying it destroys the MIDI binding. Main thread, except where said.
class Controllers
{
public:
    static constexpr int midiSource = 0;
    static constexpr int footControllerSource = 1;

    virtual ~Controllers() = default;

    // Start-up: the binding goes into the engine's delegate adapter, which hands it the MIDI input of
    // each block; its events reach `events` on the audio thread, and the rig is read through `rig`.
    virtual void setupMIDI(DspBridgeDelegateWrapper& engineDelegate, MidiBindingDelegate& events,
                           const SectionSource& rig) = 0;
    virtual void setupAccelerometer() = 0;
    virtual void setupSkyplank() = 0;
    virtual void setupMIDISettings() = 0;
    virtual void setupCalibration(DspBridge& engine) = 0;
    virtual void setupDornBoxIntegration(QN::ZRB::TK::TunerManager& tuner) = 0;

    // The MIDI associations of a section, or of a control, in table order.
    virtual std::vector<MidiAssociation> midiAssociationsInSection(int section) = 0;
    virtual std::vector<MidiAssociation> midiAssociationsForCC(int cc) = 0;
    virtual int midiAssociationsCount() = 0;
    virtual int skyplankAssociationsCount() = 0;
    // The binding of one parameter: its MIDI association, its foot-controller association, whether a
    // foot-controller association on one of the interface's external pedal inputs (control index above 3)
    // binds it, and whether the foot-controller associations are heard at all.
    virtual std::optional<MidiAssociation> getMidiAssociationForParameter(ParameterRef parameter) = 0;
    virtual std::optional<MidiAssociation> getSkyplankAssociationForParameter(ParameterRef parameter) = 0;
    virtual bool isSkyplankExternalPedalAssociatedToParameter(ParameterRef parameter) = 0;
    virtual bool skyplankAssociationsEnabled() = 0;
    virtual void deleteAssociations(int section, int source) = 0;
    // Both lists: associations of `a` name `b` and those of `b` name `a`.
    virtual void swapSections(int a, int b) = 0;
    // The bindings of a preset element replace both lists (empty when it has none); the current ones
    // are appended to an element.
    virtual void readBindings(const XmlUtils::Node& preset) = 0;
    virtual void writeBindings(XmlUtils::Node& preset) = 0;

    // Binds a parameter to a MIDI control change (or gives its binding that control) and applies it.
    virtual void linkModelParameter(ParameterRef parameter, int cc) = 0;
    // Binds the section's bypass to footswitch section - offset when the foot controller is ready and the
    // section's model is not `modelToSkip`, then applies every binding.
    virtual void autolinkModelInSectionToSkyplank(int section, int modelToSkip, int firstSectionOffset) = 0;
    // Applies every MIDI and foot-controller binding again.
    virtual void refreshAutomations() = 0;

    // MIDI learn of a rig parameter: while it is active the next control change heard on the receive
    // channel is bound to the parameter (announced with "midiGuiLearnSuccess"); a start while one is
    // active, or a cancel or complete without one, does nothing. Start and cancel are announced with
    // "midiGuiLearnStarted" and "midiGuiLearnCanceled".
    virtual bool midiLearnActive() = 0;
    virtual void midiLearnStartSection(int section, int parameter) = 0;
    virtual void midiLearnCancel() = 0;
    // Leaves learn mode after a success, storing a learned global control.
    virtual void midiSettingLearnComplete() = 0;
    // MIDI learn of a global command's control (the commands' order is that of the triggers); a start
    // while a learn is active does nothing.
    virtual void midiSettingLearnStart(int command) = 0;
    // The control learned for a global command from a source (MIDI, or the foot controller, whose
    // footswitches are not learned), -1 for none.
    virtual int midiSettingGetCC(int command, int source) = 0;
    // Now and then: hears the MIDI sources plugged in since the last look and lets go of those gone.
    virtual void checkMidiSetup() = 0;

    // The Bluetooth foot controller's mode and banks.
    virtual bool isProgramChangeMode() = 0;
    virtual void setProgramChangeMode(bool on) = 0;
    virtual void footControllerBankUp() = 0;
    virtual void footControllerBankDown() = 0;

    // The foot-controller interface: its integration (its input settings and calibration; null before its
    // start-up step or without one). The connection query and the two relays run on the audio thread:
    // they never block and move their work on the rig, the tools and the screens to the main queue.
    virtual TrelkDornBoxIntegration* dornBoxIntegration() = 0;
    virtual bool isDornBoxConnected() = 0;
    // A value of one of the interface's external inputs (controls 12, 13, 64, 65), calibrated and scaled.
    virtual float scaledExternalSwitchValue(float value, int cc) = 0;
    virtual void dornBoxControlChange(int cc, int value) = 0;
    virtual void dornBoxSysex(const unsigned char* bytes, int size) = 0;
    virtual void dornBoxConnectionChanged() = 0;
    // A favourite became current: its index as a program change, then the bank.
    virtual void dornBoxFavoriteChanged(int index) = 0;

    // Lights of the Bluetooth foot controller and of the foot-controller interface.
    virtual bool skyPlankWasEverConnected() = 0;
    virtual void updateSkyplankLed(ParameterRef parameter) = 0;
    virtual void updateStompModeLed(ParameterRef parameter) = 0;
    virtual void updateStompModeLeds() = 0;
};

// Controllers with nothing attached: no associations, no lights, and presets saved with empty bindings.
class IdleControllers : public Controllers
{
public:
    void setupMIDI(DspBridgeDelegateWrapper&, MidiBindingDelegate&, const SectionSource&) override {}
    void setupAccelerometer() override {}
    void setupSkyplank() override {}
    void setupMIDISettings() override {}
    void setupCalibration(DspBridge&) override {}
    void setupDornBoxIntegration(QN::ZRB::TK::TunerManager&) override {}
    std::vector<MidiAssociation> midiAssociationsInSection(int) override { return {}; }
    std::vector<MidiAssociation> midiAssociationsForCC(int) override { return {}; }
    int midiAssociationsCount() override { return 0; }
    int skyplankAssociationsCount() override { return 0; }
    std::optional<MidiAssociation> getMidiAssociationForParameter(ParameterRef) override { return {}; }
    std::optional<MidiAssociation> getSkyplankAssociationForParameter(ParameterRef) override { return {}; }
    bool isSkyplankExternalPedalAssociatedToParameter(ParameterRef) override { return false; }
    bool skyplankAssociationsEnabled() override { return false; }
    void deleteAssociations(int, int) override {}
    void swapSections(int, int) override {}
    void readBindings(const XmlUtils::Node&) override {}
    void writeBindings(XmlUtils::Node& preset) override;
    void linkModelParameter(ParameterRef, int) override {}
    void autolinkModelInSectionToSkyplank(int, int, int) override {}
    void refreshAutomations() override {}
    bool midiLearnActive() override { return false; }
    void midiLearnStartSection(int, int) override {}
    void midiLearnCancel() override {}
    void midiSettingLearnComplete() override {}
    void midiSettingLearnStart(int) override {}
    int midiSettingGetCC(int, int) override { return -1; }
    void checkMidiSetup() override {}
    bool isProgramChangeMode() override { return false; }
    void setProgramChangeMode(bool) override {}
    void footControllerBankUp() override {}
    void footControllerBankDown() override {}
    TrelkDornBoxIntegration* dornBoxIntegration() override { return nullptr; }
    bool isDornBoxConnected() override { return false; }
    float scaledExternalSwitchValue(float value, int) override { return value; }
    void dornBoxControlChange(int, int) override {}
    void dornBoxSysex(const unsigned char*, int) override {}
    void dornBoxConnectionChanged() override {}
    void dornBoxFavoriteChanged(int) override {}
    bool skyPlankWasEverConnected() override { return false; }
    void updateSkyplankLed(ParameterRef) override {}
    void updateStompModeLed(ParameterRef) override {}
    void updateStompModeLeds() override {}
};
