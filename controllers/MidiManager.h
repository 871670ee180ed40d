#pragma once

#include "controllers/FootswitchListener.h"
#include "controllers/MidiAssociation.h"
#include "controllers/MidiBinding.h"
#include "platform/base/ScopedObservers.h"

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FootController;
class MidiBindingDelegate;
class SectionSource;
namespace Platform
{
class UserDefaults;
}

// The core's handle on the MIDI binding (main thread): binds rig parameters to controls, restores the
// controls learned for the global commands and the receive channel, announces a fired command on the
// main thread, posts each program change there with its number, and keeps the foot controller's bindings
// and lights in step with the rig.
class MidiManager final : public FootswitchListener
{
public:
    static constexpr int midiSource = MidiBinding::midiSource;
    static constexpr int footControllerSource = MidiBinding::footControllerSource;
    // The foot controller's footswitches are control indexes 0-3; the interface's external pedal inputs
    // come above them.
    static constexpr int lastFootswitchControl = 3;
    static constexpr const char* channelKey = "settingMidiChannel";
    // The user default holding each command's learned control.
    static constexpr std::array<const char*, MidiBinding::commandCount> learnKeys = {
        "presetUpLearn",     "presetDownLearn",   "tunerLearn",        "playbackLearn",   "recordLearn",
        "rewindLearn",       "bankUpLearn",       "bankDownLearn",     "boardModeLearn",  "looperTrack0Learn",
        "looperTrack1Learn", "looperTrack2Learn", "looperTrack3Learn"};
    // The name fragment of the foot-controller interface's control port among the MIDI sources.
    static constexpr const char* dornBoxControlPortName = "DornBox Control";

    MidiManager(MidiBinding& binding, Platform::UserDefaults& defaults);
    ~MidiManager() override;
    MidiManager(const MidiManager&) = delete;
    MidiManager& operator=(const MidiManager&) = delete;

    void setSectionSource(const SectionSource* rig) { parameters = rig; }
    // Who binds a learned parameter (the core, through its write path); without one the manager links it.
    void setLearnDelegate(MidiBindingDelegate* binder) { learnBinder = binder; }
    // Where the foot controller whose footswitches are bound and lit is found at each use (it may be
    // replaced); none until this is set.
    void setFootController(std::function<FootController*()> current) { footController = std::move(current); }
    MidiBinding& binding() { return midi; }

    // Binds the parameter to a control change (or gives its binding that control) and applies it.
    void linkModelParameter(ParameterRef parameter, int cc);
    void midiAssociationDeleteSection(int section, int source);
    std::vector<MidiAssociation> getAllMidiAssociationsInSection(int section) const;
    std::vector<MidiAssociation> getAllMidiAssociationsForCC(int cc) const;
    // The first association of a source (MIDI or the foot controller) that binds the parameter.
    std::optional<MidiAssociation> associationForParameter(ParameterRef parameter, int source) const;
    // Whether a foot-controller association on an external pedal input (control index above the four
    // footswitches') binds the parameter.
    bool isExternalPedalAssociatedToParameter(ParameterRef parameter) const;
    int midiAssociationsCount() const { return int(midi.entries(midiSource).size()); }
    int skyplankAssociationsCount() const { return int(midi.entries(footControllerSource).size()); }
    // Binds the section's bypass to footswitch section - offset when the foot controller is ready and the
    // section's model is not `modelToSkip`; then enables the foot controller's bindings unless it is in
    // program-change mode, and applies every binding.
    void autolinkModelInSectionToSkyplank(int section, int modelToSkip, int firstSectionOffset);
    // Publishes every binding to the audio thread, sets the foot controller's lights from the rig and
    // announces the bindings' state to the panels.
    void refreshAutomations();

    void midiSettingSetChannel(int channel);
    // The learned command controls, from the user defaults.
    void setupMIDISettings();
    bool skyPlankWasEverConnected() const;
    // In control-change mode with the foot controller ready: the lights of the footswitches bound to
    // that parameter follow its value (a bypass lights while the effect is on).
    void updateSkyplankLedFromParameter(ParameterRef parameter);
    // A footswitch moved (the foot controller's engine): its associations hear it in the next block.
    void footswitchChanged(int control, int value) override { midi.queueFootswitch(control, value); }

    // MIDI learn: the next control change heard on the receive channel (from MIDI; footswitches are not
    // learned) is bound to a rig parameter, or kept for a global command until `midiSettingLearnComplete`
    // stores it. The learning message itself moves nothing. One learn at a time: a start while one is
    // armed, or while a learned command waits to be stored, does nothing. A start posts
    // "midiGuiLearnStarted", the control heard "midiGuiLearnSuccess", a cancel of an armed learn
    // "midiGuiLearnCanceled".
    bool midiLearnActive() const { return armed.target == LearnTarget::parameter; }
    void midiLearnStartSection(int section, int parameter);
    void midiSettingLearnStart(int command);
    void midiLearnCancel();
    // Stores a learned command's control, for the binding and in the user defaults; nothing when none waits.
    void midiSettingLearnComplete();

    // Any thread.
    bool isDornBoxControlPortConnected() const { return dornBoxPort.load(std::memory_order_relaxed); }
    // Main thread: the MIDI set-up changed; the sources are connected anew and it is announced.
    void midiSetupChanged();
    // Main thread, called now and then: connects the sources that appeared and lets go of those that went
    // since the last look, announcing it only when the connected sources changed (a controller plugged in
    // while the program runs is heard).
    void checkMidiSetup();

private:
    enum class LearnTarget
    {
        none,
        parameter,
        command,
    };
    struct Learn
    {
        LearnTarget target = LearnTarget::none;
        ParameterRef parameter;
        int command = -1;
        // Tells this learn's control from one a cancelled learn heard.
        int number = 0;
    };

    static void postMidiTriggerNotification(const Platform::MainEvent& event);
    static void postMidiProgramChangeNotification(const Platform::MainEvent& event);
    static void postLearnControl(const Platform::MainEvent& event);
    void startLearn(Learn learn);
    void learnControlReceived(int control, int learn);
    void sourcesConnected(std::vector<std::string> sources);
    FootController* currentFootController() const;
    // The foot controller when it can take bindings and show lights.
    FootController* readyFootController() const;
    MidiAssociation associationOf(const MidiBinding::Entry& entry) const;
    std::vector<MidiAssociation> associationsWhere(bool (*match)(const MidiBinding::Entry&, int), int key) const;
    // Announces the binding state of every parameter bound now or at the last announcement, so that the
    // panels tint the controls bound since and clear those that lost their binding.
    void announceBindings();

    MidiBinding& midi;
    Platform::UserDefaults& defaults;
    const SectionSource* parameters = nullptr;
    std::function<FootController*()> footController;
    std::atomic<bool> dornBoxPort{false};
    // The names of the sources connected at the last look.
    std::vector<std::string> connectedSources;
    MidiBindingDelegate* learnBinder = nullptr;
    Learn armed;
    int lastLearnNumber = 0;
    std::vector<ParameterRef> announcedBindings;
    // A command's learned control, until it is stored.
    int learnedCommand = -1, learnedControl = -1;
    Platform::ScopedObservers observers;
};
