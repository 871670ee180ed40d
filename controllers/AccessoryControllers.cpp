/*
 * Forwards the core's calls to the MIDI manager, the binding, the foot controller and the
 * interface, which the start-up steps create one by one. setupMIDI has to come first, because the
 * other set-up steps use the manager without checking it. The later calls do check, and before
 * their part exists they do nothing or return a neutral value. The foot controller belongs to the
 * process, so it is looked up at each use and not held here.
 */
#include "controllers/AccessoryControllers.h"

#include "controllers/SkyplankEngine.h"
#include "dsp/engine/DspBridgeDelegateWrapper.h"
#include "platform/services/UserDefaults.h"

namespace
{
constexpr int associationCapacity = 200;
} // namespace

AccessoryControllers::AccessoryControllers(Platform::UserDefaults& defaults,
                                           std::unique_ptr<Platform::MidiSystem> system, MidiOutput* output)
    : defaults(defaults), system(std::move(system)), output(output)
{
}

// Takes this object's parts out of the engine and the foot controller, which keep plain pointers
// to them, before destroying them.
AccessoryControllers::~AccessoryControllers()
{
    if (engine) engine->setMidiBinding(nullptr);
    // The listener is cleared only while it is still this manager, so that one registered by
    // another instance stays in place.
    if (SkyplankEngine* footController = SkyplankEngine::shared();
        footController && footController->footswitchListener() == manager.get())
        footController->setFootswitchListener(nullptr);
    // The interface holds a plain pointer to the manager, so it goes first. The binding, which the
    // manager refers to, goes after both, with the members.
    dornBox.reset();
    manager.reset();
}

// Builds the chain from the bottom up: the binding gets its delegate before the engine sees it,
// and the manager is then made over the finished binding. The rig source is also kept for
// setupDornBoxIntegration, which is not given one.
void AccessoryControllers::setupMIDI(DspBridgeDelegateWrapper& engineDelegate, MidiBindingDelegate& events,
                                     const SectionSource& rig)
{
    binding = std::make_unique<MidiBinding>(associationCapacity, system.get());
    binding->setDelegate(&events);
    engine = &engineDelegate;
    engine->setMidiBinding(binding.get());
    parameters = &rig;
    manager = std::make_unique<MidiManager>(*binding, defaults);
    manager->setSectionSource(&rig);
    manager->setLearnDelegate(&events);
    // A lookup and not a pointer, since the foot controller may only be created later, in
    // setupSkyplank.
    manager->setFootController([] { return SkyplankEngine::shared(); });
}

// Creates the process-wide foot controller and makes the manager its listener before any scan
// begins. Without an earlier connection no scan is started here.
void AccessoryControllers::setupSkyplank()
{
    SkyplankEngine& footController = SkyplankEngine::create(defaults);
    footController.setFootswitchListener(manager.get());
    if (manager->skyPlankWasEverConnected()) footController.startScanDevices();
}

void AccessoryControllers::setupMIDISettings()
{
    // The stored channel is handed to the manager before it sets up its remaining settings.
    manager->midiSettingSetChannel(int(defaults.integerForKey(MidiManager::channelKey)));
    manager->setupMIDISettings();
}

// Needs setupMIDI to have run, for both the manager and the rig source it passes on.
void AccessoryControllers::setupDornBoxIntegration(QN::ZRB::TK::TunerManager& tuner)
{
    dornBox = std::make_unique<TrelkDornBoxIntegration>(defaults);
    dornBox->setMidiManager(manager.get());
    dornBox->setTunerManager(&tuner);
    dornBox->setSectionSource(parameters);
    dornBox->setOutput(output);
    // Comes last, when the interface has its manager, tuner, rig source and output.
    manager->midiSetupChanged();
}

std::vector<MidiAssociation> AccessoryControllers::midiAssociationsInSection(int section)
{
    return manager ? manager->getAllMidiAssociationsInSection(section) : std::vector<MidiAssociation>{};
}

std::vector<MidiAssociation> AccessoryControllers::midiAssociationsForCC(int cc)
{
    return manager ? manager->getAllMidiAssociationsForCC(cc) : std::vector<MidiAssociation>{};
}

int AccessoryControllers::midiAssociationsCount()
{
    return manager ? manager->midiAssociationsCount() : 0;
}

int AccessoryControllers::skyplankAssociationsCount()
{
    return manager ? manager->skyplankAssociationsCount() : 0;
}

// This and the next lookup differ only in the source they pass, which picks the MIDI or the
// foot-controller association of the same parameter.
std::optional<MidiAssociation> AccessoryControllers::getMidiAssociationForParameter(ParameterRef parameter)
{
    return manager ? manager->associationForParameter(parameter, midiSource) : std::nullopt;
}

std::optional<MidiAssociation> AccessoryControllers::getSkyplankAssociationForParameter(ParameterRef parameter)
{
    return manager ? manager->associationForParameter(parameter, footControllerSource) : std::nullopt;
}

bool AccessoryControllers::isSkyplankExternalPedalAssociatedToParameter(ParameterRef parameter)
{
    return manager && manager->isExternalPedalAssociatedToParameter(parameter);
}

bool AccessoryControllers::skyplankAssociationsEnabled()
{
    return binding && binding->isFootControllerEnabled();
}

void AccessoryControllers::deleteAssociations(int section, int source)
{
    if (manager) manager->midiAssociationDeleteSection(section, source);
}

// The swap is followed by an apply, so that the bindings act on the exchanged sections.
void AccessoryControllers::swapSections(int a, int b)
{
    if (!binding) return;
    binding->swapSections(a, b);
    binding->apply();
}

void AccessoryControllers::readBindings(const XmlUtils::Node& preset)
{
    if (binding) binding->readXml(preset);
}

void AccessoryControllers::writeBindings(XmlUtils::Node& preset)
{
    // Without a binding an empty one of capacity zero does the writing, so the preset still gets
    // its bindings, as with IdleControllers.
    if (binding)
        binding->writeXml(preset);
    else
        MidiBinding(0, nullptr).writeXml(preset);
}

void AccessoryControllers::linkModelParameter(ParameterRef parameter, int cc)
{
    if (manager) manager->linkModelParameter(parameter, cc);
}

void AccessoryControllers::autolinkModelInSectionToSkyplank(int section, int modelToSkip, int firstSectionOffset)
{
    if (manager) manager->autolinkModelInSectionToSkyplank(section, modelToSkip, firstSectionOffset);
}

void AccessoryControllers::refreshAutomations()
{
    if (manager) manager->refreshAutomations();
}

// Answers for the whole process, whichever instance is asked, and is false until the foot
// controller exists.
bool AccessoryControllers::isProgramChangeMode()
{
    const SkyplankEngine* footController = SkyplankEngine::shared();
    return footController && footController->isProgramChangeMode();
}

void AccessoryControllers::setProgramChangeMode(bool on)
{
    if (SkyplankEngine* footController = SkyplankEngine::shared()) footController->setProgramChangeMode(on);
}

void AccessoryControllers::footControllerBankUp()
{
    if (SkyplankEngine* footController = SkyplankEngine::shared()) footController->handleBankUp();
}

void AccessoryControllers::footControllerBankDown()
{
    if (SkyplankEngine* footController = SkyplankEngine::shared()) footController->handleBankDown();
}

// Asked on the audio thread, so nothing that blocks belongs here.
bool AccessoryControllers::isDornBoxConnected()
{
    return dornBox && dornBox->isConnected();
}

float AccessoryControllers::scaledExternalSwitchValue(float value, int cc)
{
    // Without the interface the value passes through unscaled.
    return dornBox ? dornBox->getScaledExternalSwitchValue(value, cc) : value;
}

void AccessoryControllers::dornBoxControlChange(int cc, int value)
{
    if (dornBox) dornBox->midiCCReceived(cc, value);
}

void AccessoryControllers::dornBoxConnectionChanged()
{
    if (dornBox) dornBox->midiConnectionChanged();
}

// The program change goes out before the bank index, and neither is sent without the interface.
void AccessoryControllers::dornBoxFavoriteChanged(int index)
{
    if (!dornBox) return;
    dornBox->sendProgramChange(index);
    dornBox->sendBankIndex();
}

bool AccessoryControllers::skyPlankWasEverConnected()
{
    return manager && manager->skyPlankWasEverConnected();
}

void AccessoryControllers::updateSkyplankLed(ParameterRef parameter)
{
    if (manager) manager->updateSkyplankLedFromParameter(parameter);
}

void AccessoryControllers::updateStompModeLed(ParameterRef parameter)
{
    if (dornBox) dornBox->updateStompModeLedFromParameter(parameter);
}

void AccessoryControllers::updateStompModeLeds()
{
    if (dornBox) dornBox->updateStompModeLeds();
}

bool AccessoryControllers::midiLearnActive()
{
    return manager && manager->midiLearnActive();
}

void AccessoryControllers::midiLearnStartSection(int section, int parameter)
{
    if (manager) manager->midiLearnStartSection(section, parameter);
}

void AccessoryControllers::midiLearnCancel()
{
    if (manager) manager->midiLearnCancel();
}

void AccessoryControllers::midiSettingLearnComplete()
{
    if (manager) manager->midiSettingLearnComplete();
}

void AccessoryControllers::midiSettingLearnStart(int command)
{
    if (manager) manager->midiSettingLearnStart(command);
}

int AccessoryControllers::midiSettingGetCC(int command, int source)
{
    // The range check guards the lookup in the binding's commands: -1 and commandCount itself are
    // both refused. Source 1, the foot controller, gives -1 for every command.
    if (!manager || source != midiSource || command < 0 || command >= MidiBinding::commandCount) return -1;
    return manager->binding().commandControl(command);
}

void AccessoryControllers::checkMidiSetup()
{
    if (manager) manager->checkMidiSetup();
}
