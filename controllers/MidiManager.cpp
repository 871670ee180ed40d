#include "controllers/MidiManager.h"

#include "controllers/FootController.h"
#include "controllers/ModelParametersDelegate.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace
{
namespace names = Platform::Notifications;
static_assert(names::Midi::commandTriggers.size() == MidiBinding::commandCount);
} // namespace

MidiManager::MidiManager(MidiBinding& binding, Platform::UserDefaults& defaults)
    : midi(binding), defaults(defaults)
{
    midi.setCommandHandler(&MidiManager::postMidiTriggerNotification);
    midi.setProgramChangeHandler(&MidiManager::postMidiProgramChangeNotification);
}

MidiManager::~MidiManager()
{
    midi.setCommandHandler(nullptr);
    midi.setProgramChangeHandler(nullptr);
}

void MidiManager::postMidiTriggerNotification(const Platform::MainEvent& event)
{
    Platform::NotificationCenter::shared().post(names::Midi::commandTriggers[size_t(event.values[0])]);
}

void MidiManager::postMidiProgramChangeNotification(const Platform::MainEvent& event)
{
    Platform::NotificationCenter::shared().post(
        names::Midi::programChange,
        Platform::NotificationInfo().set(names::Midi::program, int64_t(event.values[0])));
}

void MidiManager::linkModelParameter(int parameter, int section, int cc)
{
    if (parameter < 0) return; // an empty section has no parameter to bind
    auto& list = midi.editEntries(midiSource);
    const auto same = std::ranges::find_if(list, [&](const MidiBinding::Entry& e)
                                           { return e.section == section && e.parameter == parameter; });
    if (same != list.end())
        same->control = cc;
    else
        midi.add(midiSource, {section, parameter, MidiBinding::controlChange, cc});
    midi.apply();
}

void MidiManager::midiAssociationDeleteSection(int section, int source)
{
    if (source != midiSource && source != footControllerSource) return;
    std::erase_if(midi.editEntries(source), [section](const MidiBinding::Entry& e) { return e.section == section; });
    midi.apply();
}

MidiAssociation MidiManager::associationOf(const MidiBinding::Entry& e) const
{
    return {parameters ? parameters->getModelParameterName(e.parameter, e.section) : std::string(), e.parameter,
            e.section, e.control};
}

std::vector<MidiAssociation> MidiManager::associationsWhere(bool (*match)(const MidiBinding::Entry&, int),
                                                            int key) const
{
    std::vector<MidiAssociation> found;
    for (const MidiBinding::Entry& e : midi.entries(midiSource))
        if (match(e, key)) found.push_back(associationOf(e));
    return found;
}

std::vector<MidiAssociation> MidiManager::getAllMidiAssociationsInSection(int section) const
{
    return associationsWhere([](const MidiBinding::Entry& e, int s) { return e.section == s; }, section);
}

std::vector<MidiAssociation> MidiManager::getAllMidiAssociationsForCC(int cc) const
{
    return associationsWhere([](const MidiBinding::Entry& e, int c) { return e.control == c; }, cc);
}

void MidiManager::autolinkModelInSectionToSkyplank(int section, int modelToSkip, int firstSectionOffset)
{
    FootController* engine = readyFootController();
    if (engine && parameters && parameters->getModelInSection(section) != modelToSkip)
        midi.add(footControllerSource, {section, parameters->getModelBypassParameterInSection(section),
                                        MidiBinding::controlChange, section - firstSectionOffset});
    const FootController* current = currentFootController();
    midi.setFootControllerEnabled(!current || !current->isProgramChangeMode());
    refreshAutomations();
}

void MidiManager::refreshAutomations()
{
    midi.apply();
    for (const MidiBinding::Entry& e : midi.entries(footControllerSource))
        updateSkyplankLedFromParameter(e.parameter, e.section);
}

// The store is written only for a channel it does not answer already, so restoring the stored or the
// registered channel at start-up leaves the file alone.
void MidiManager::midiSettingSetChannel(int channel)
{
    midi.setReceiveChannel(channel);
    if (defaults.integerForKey(channelKey) == channel) return;
    defaults.set(channelKey, int64_t(channel));
    defaults.synchronize();
}

void MidiManager::setupMIDISettings()
{
    for (int command = 0; command < MidiBinding::commandCount; ++command)
    {
        const auto stored = defaults.objectForKey(learnKeys[size_t(command)]);
        midi.setCommandControl(command, stored ? int(defaults.integerForKey(learnKeys[size_t(command)])) : -1);
    }
}

bool MidiManager::skyPlankWasEverConnected() const
{
    return defaults.boolForKey(FootController::everConnectedKey);
}

void MidiManager::updateSkyplankLedFromParameter(int parameter, int section)
{
    FootController* engine = readyFootController();
    if (!engine || engine->isProgramChangeMode() || !parameters) return;
    const float value = parameters->getModelParameter(parameter, section);
    const bool lit = parameter == parameters->getModelBypassParameterInSection(section) &&
                             parameters->isModelParameterTypeState(parameter, section)
                         ? value < 0.5f
                         : value > 0.5f;
    for (const MidiBinding::Entry& e : midi.entries(footControllerSource))
        if (e.section == section && e.parameter == parameter)
            engine->setLed(e.control - engine->controlIndex(0), lit);
}

FootController* MidiManager::currentFootController() const
{
    return footController ? footController() : nullptr;
}

FootController* MidiManager::readyFootController() const
{
    FootController* current = currentFootController();
    return current && current->isReady() ? current : nullptr;
}

void MidiManager::midiSetupChanged()
{
    const std::vector<std::string> sources = midi.setupChanged();
    dornBoxPort.store(std::ranges::any_of(sources, [](const std::string& name)
                                          { return name.find(dornBoxControlPortName) != std::string::npos; }),
                      std::memory_order_relaxed);
    Platform::NotificationCenter::shared().post(names::Midi::peripheralChange);
}
