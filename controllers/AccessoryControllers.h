/*
 * Declares the working implementation of Controllers, which owns the MIDI system, the binding, the
 * manager and the interface, and borrows the rest. The parts start out null and are filled in by
 * the set-up steps, with setupMIDI ahead of those that need the manager. The parts point to one
 * another, so the order of the private members matters: they are destroyed from the last to the
 * first.
 */
#pragma once

#include "controllers/Controllers.h"
#include "controllers/MidiBinding.h"
#include "controllers/MidiManager.h"
#include "controllers/TrelkDornBoxIntegration.h"

#include <memory>

class MidiOutput;
namespace Platform
{
class UserDefaults;
}

// The controllers as they are: the MIDI binding over the system's MIDI, its manager, the process-wide
// Bluetooth foot controller and the foot-controller interface, made by the core's start-up steps.
class AccessoryControllers final : public Controllers
{
public:
    // Without a MIDI system no MIDI source is heard; without an output the interface's replies are
    // dropped.
    AccessoryControllers(Platform::UserDefaults& defaults, std::unique_ptr<Platform::MidiSystem> system,
                         MidiOutput* output = nullptr);
    ~AccessoryControllers() override;

    // Null before their start-up steps.
    MidiManager* midiManager() { return manager.get(); }
    TrelkDornBoxIntegration* dornBoxIntegration() override { return dornBox.get(); }

    void setupMIDI(DspBridgeDelegateWrapper& engineDelegate, MidiBindingDelegate& events,
                   const SectionSource& rig) override;
    // No accelerometer is read here, so the start-up step has nothing to do.
    void setupAccelerometer() override {}
    void setupSkyplank() override;
    void setupMIDISettings() override;
    // Input calibration has no settings of its own here.
    void setupCalibration(DspBridge&) override {}
    void setupDornBoxIntegration(QN::ZRB::TK::TunerManager& tuner) override;

    std::vector<MidiAssociation> midiAssociationsInSection(int section) override;
    std::vector<MidiAssociation> midiAssociationsForCC(int cc) override;
    int midiAssociationsCount() override;
    int skyplankAssociationsCount() override;
    std::optional<MidiAssociation> getMidiAssociationForParameter(ParameterRef parameter) override;
    std::optional<MidiAssociation> getSkyplankAssociationForParameter(ParameterRef parameter) override;
    bool isSkyplankExternalPedalAssociatedToParameter(ParameterRef parameter) override;
    // False as well before setupMIDI, when there is no binding to ask.
    bool skyplankAssociationsEnabled() override;
    void deleteAssociations(int section, int source) override;
    void swapSections(int a, int b) override;
    void readBindings(const XmlUtils::Node& preset) override;
    void writeBindings(XmlUtils::Node& preset) override;
    void linkModelParameter(ParameterRef parameter, int cc) override;
    void autolinkModelInSectionToSkyplank(int section, int modelToSkip, int firstSectionOffset) override;
    void refreshAutomations() override;
    bool midiLearnActive() override;
    void midiLearnStartSection(int section, int parameter) override;
    void midiLearnCancel() override;
    void midiSettingLearnComplete() override;
    void midiSettingLearnStart(int command) override;
    int midiSettingGetCC(int command, int source) override;
    void checkMidiSetup() override;

    // These four act on the foot controller shared by the process, so a change made through one
    // instance shows in another.
    bool isProgramChangeMode() override;
    void setProgramChangeMode(bool on) override;
    void footControllerBankUp() override;
    void footControllerBankDown() override;

    bool isDornBoxConnected() override;
    float scaledExternalSwitchValue(float value, int cc) override;
    void dornBoxControlChange(int cc, int value) override;
    // The interface's own messages (its tempo) are not read.
    void dornBoxSysex(const unsigned char*, int) override {}
    void dornBoxConnectionChanged() override;
    void dornBoxFavoriteChanged(int index) override;

    bool skyPlankWasEverConnected() override;
    void updateSkyplankLed(ParameterRef parameter) override;
    void updateStompModeLed(ParameterRef parameter) override;
    void updateStompModeLeds() override;

private:
    // Borrowed, and used again by the set-up steps, so it must outlive this object.
    Platform::UserDefaults& defaults;
    // Declared ahead of the binding, which keeps a plain pointer to it, and so destroyed after it.
    // May be null.
    std::unique_ptr<Platform::MidiSystem> system;
    // Not owned. It is only stored until setupDornBoxIntegration passes it to the interface.
    MidiOutput* output;
    // Not owned. Set by setupMIDI, and when not null it tells the destructor that a binding has to
    // be taken out of the engine.
    DspBridgeDelegateWrapper* engine = nullptr;
    // Not owned. Remembered from setupMIDI for the interface's own set-up.
    const SectionSource* parameters = nullptr;
    // Must stay declared before the manager, which holds a reference to it.
    std::unique_ptr<MidiBinding> binding;
    std::unique_ptr<MidiManager> manager;
    // Points to the manager, so the destructor releases it first.
    std::unique_ptr<TrelkDornBoxIntegration> dornBox;
};
