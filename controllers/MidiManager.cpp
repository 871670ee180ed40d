/*
 * Runs MIDI learns, edits the associations and keeps settings, footswitch lights and observers in
 * step with them. A learn goes from startLearn to the binding, returns from the audio thread
 * through postLearnControl as a notification, and ends in learnControlReceived. A learned
 * parameter is bound there, while a learned command waits for midiSettingLearnComplete to activate
 * and store it. Edits to the binding's lists must be followed by its apply before the audio thread
 * hears them, and by announceBindings so that observers learn which parameters are affected.
 */
#include "controllers/MidiManager.h"

#include "controllers/FootController.h"
#include "controllers/MidiBindingDelegate.h"
#include "dsp/engine/SectionSource.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
namespace names = Platform::Notifications;
// A command number indexes the trigger names directly, so both counts must agree.
static_assert(names::Midi::commandTriggers.size() == MidiBinding::commandCount);
} // namespace

MidiManager::MidiManager(MidiBinding& binding, Platform::UserDefaults& defaults)
    : midi(binding), defaults(defaults)
{
    // The handlers are static and carry no manager pointer; what needs this instance comes back
    // through the observer below.
    midi.setCommandHandler(&MidiManager::postMidiTriggerNotification);
    midi.setProgramChangeHandler(&MidiManager::postMidiProgramChangeNotification);
    midi.setLearnHandler(&MidiManager::postLearnControl);
    observers.observe(names::Midi::learnControlReceived,
                      [this](const Platform::Notification& n)
                      {
                          // A missing learn number reads as 0, which startLearn never hands out,
                          // so such a notification is ignored.
                          learnControlReceived(int(n.userInfo.get(names::Midi::control, -1)),
                                               int(n.userInfo.get(names::Midi::learn, 0)));
                      });
}

MidiManager::~MidiManager()
{
    midi.setCommandHandler(nullptr);
    midi.setProgramChangeHandler(nullptr);
    // The binding is only referenced and lives on, so an armed learn would otherwise go on waiting
    // for a control after its manager is gone.
    midi.disarmLearn();
    midi.setLearnHandler(nullptr);
}

void MidiManager::postMidiTriggerNotification(const Platform::MainEvent& event)
{
    // The index is in range because checkCommands posts only numbers from 0 to commandCount - 1.
    Platform::NotificationCenter::shared().post(names::Midi::commandTriggers[size_t(event.values[0])]);
}

void MidiManager::postMidiProgramChangeNotification(const Platform::MainEvent& event)
{
    Platform::NotificationCenter::shared().post(
        names::Midi::programChange,
        Platform::NotificationInfo().set(names::Midi::program, int64_t(event.values[0])));
}

// The heard control crosses to the main thread as a notification (the centre outlives the manager, so an
// event still queued when the manager goes finds no observer rather than a dangling manager).
void MidiManager::postLearnControl(const Platform::MainEvent& event)
{
    Platform::NotificationCenter::shared().post(names::Midi::learnControlReceived,
                                                Platform::NotificationInfo()
                                                    .set(names::Midi::control, int64_t(event.values[0]))
                                                    .set(names::Midi::learn, int64_t(event.values[1])));
}

void MidiManager::midiLearnStartSection(int section, int parameter)
{
    startLearn({.target = LearnTarget::parameter, .parameter = {Section(section), ParamId(parameter)}});
}

void MidiManager::midiSettingLearnStart(int command)
{
    if (command >= 0 && command < MidiBinding::commandCount)
        startLearn({.target = LearnTarget::command, .command = command});
}

void MidiManager::startLearn(Learn learn)
{
    // One learn at a time: a new one is ignored while another is armed, or while a learned command
    // still waits for midiSettingLearnComplete.
    if (armed.target != LearnTarget::none || learnedCommand >= 0) return;
    // The number wraps to 1 rather than 0, because 0 means "not armed" in the binding.
    lastLearnNumber = lastLearnNumber == std::numeric_limits<int>::max() ? 1 : lastLearnNumber + 1;
    learn.number = lastLearnNumber;
    armed = learn;
    midi.armLearn(learn.number);
    Platform::NotificationCenter::shared().post(names::Midi::guiLearnStarted);
}

void MidiManager::learnControlReceived(int control, int learn)
{
    // Drops late events: if learn 4 was cancelled after its control was queued and learn 5 is now
    // armed, the event for 4 changes nothing.
    if (armed.target == LearnTarget::none || learn != armed.number) return;
    // The state is reset before anything is called, so the binder or an observer finds no learn
    // armed.
    const Learn heard = std::exchange(armed, Learn{});
    if (heard.target == LearnTarget::command)
    {
        // Only remembered here; the command answers the control once midiSettingLearnComplete is
        // called.
        learnedCommand = heard.command;
        learnedControl = control;
    }
    else if (learnBinder)
        learnBinder->midiLearnBind(heard.parameter, control);
    else
        linkModelParameter(heard.parameter, control);
    Platform::NotificationCenter::shared().post(names::Midi::guiLearnSuccess);
}

void MidiManager::midiLearnCancel()
{
    if (armed.target == LearnTarget::none) return;
    // Stops the audio thread from taking the next control. An event already queued is still
    // delivered, but learnControlReceived rejects it since nothing is armed.
    midi.disarmLearn();
    armed = {};
    Platform::NotificationCenter::shared().post(names::Midi::guiLearnCanceled);
}

void MidiManager::midiSettingLearnComplete()
{
    if (learnedCommand < 0) return;
    midi.setCommandControl(learnedCommand, learnedControl);
    // The same key is read back by setupMIDISettings, which restores the control at the next
    // start.
    defaults.set(learnKeys[size_t(learnedCommand)], int64_t(learnedControl));
    defaults.synchronize();
    // Besides marking the command as done, this lets startLearn accept a new learn.
    learnedCommand = learnedControl = -1;
}

void MidiManager::linkModelParameter(ParameterRef parameter, int cc)
{
    if (parameter.id.value < 0) return; // an empty section has no parameter to bind
    auto& list = midi.editEntries(midiSource);
    // A parameter already in the list gets the new control in place of its old one instead of a
    // second entry. Several parameters may still share one control.
    const auto same = std::ranges::find(list, parameter, &MidiBinding::Entry::parameter);
    if (same != list.end())
        same->control = cc;
    else
        midi.add(midiSource, {parameter, MidiBinding::controlChange, cc});
    midi.apply();
    announceBindings();
}

void MidiManager::midiAssociationDeleteSection(int section, int source)
{
    // The source indexes an array of two lists, so any other number must be turned away here.
    if (source != midiSource && source != footControllerSource) return;
    std::erase_if(midi.editEntries(source),
                  [section](const MidiBinding::Entry& e) { return index(e.parameter.section) == section; });
    midi.apply();
    announceBindings();
}

MidiAssociation MidiManager::associationOf(const MidiBinding::Entry& e) const
{
    // Without a parameter source the association is still returned, with an empty name.
    return {parameters ? parameters->section(e.parameter.section).name(e.parameter.id) : std::string(),
            e.parameter, e.control};
}

// `match` is a plain function pointer, so its lambdas can't capture; the section or control to
// compare with travels in `key`. Only the MIDI list is searched, not the foot controller's.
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
    return associationsWhere(
        [](const MidiBinding::Entry& e, int s) { return index(e.parameter.section) == s; }, section);
}

std::vector<MidiAssociation> MidiManager::getAllMidiAssociationsForCC(int cc) const
{
    return associationsWhere([](const MidiBinding::Entry& e, int c) { return e.control == c; }, cc);
}

// The source must be 0 or 1, as it is not checked here. If the parameter is bound more than once,
// the first entry is returned.
std::optional<MidiAssociation> MidiManager::associationForParameter(ParameterRef parameter, int source) const
{
    const std::vector<MidiBinding::Entry>& entries = midi.entries(source);
    const auto found =
        std::ranges::find_if(entries, [&](const MidiBinding::Entry& e) { return e.parameter == parameter; });
    if (found == entries.end()) return std::nullopt;
    return associationOf(*found);
}

bool MidiManager::isExternalPedalAssociatedToParameter(ParameterRef parameter) const
{
    // Footswitches and external pedals share one list, and only the control number tells them
    // apart: those above lastFootswitchControl count as pedals.
    return std::ranges::any_of(midi.entries(footControllerSource),
                               [&](const MidiBinding::Entry& e)
                               { return e.parameter == parameter && e.control > lastFootswitchControl; });
}

void MidiManager::autolinkModelInSectionToSkyplank(int section, int modelToSkip, int firstSectionOffset)
{
    // Binds the section's bypass to a footswitch counted from the first linked section: section 5
    // with an offset of 3 gets control 2. Nothing is added when the controller isn't ready or the
    // section holds the model to skip.
    if (readyFootController() && parameters)
        if (const SectionView view = parameters->section(Section(section)); view.model().index != modelToSkip)
            midi.add(footControllerSource,
                     {view[view.bypassId()], MidiBinding::controlChange, section - firstSectionOffset});
    const FootController* current = currentFootController();
    // In program change mode the switches must not also move parameters. With no controller
    // present the associations stay enabled.
    midi.setFootControllerEnabled(!current || !current->isProgramChangeMode());
    // Runs even if nothing was added, because callers may have changed the lists before.
    refreshAutomations();
}

void MidiManager::refreshAutomations()
{
    midi.apply();
    for (const MidiBinding::Entry& e : midi.entries(footControllerSource))
        updateSkyplankLedFromParameter(e.parameter);
    announceBindings();
}

void MidiManager::announceBindings()
{
    std::vector<ParameterRef> bound;
    for (const int source : {midiSource, footControllerSource})
        for (const MidiBinding::Entry& e : midi.entries(source))
            bound.push_back(e.parameter);
    // Old and new bindings are joined so that a parameter that just lost its binding is announced
    // too: going from {A, B} to {B, C} announces A, B and C. B is included because its control may
    // have changed.
    std::vector<ParameterRef> changed = std::exchange(announcedBindings, bound);
    changed.insert(changed.end(), bound.begin(), bound.end());
    // Sorting puts duplicates side by side, which std::unique needs to remove them, so each
    // parameter is announced once.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const ParameterRef& p : changed)
        Platform::NotificationCenter::shared().post(names::Midi::guiParameterAutomatedChanged,
                                                    Platform::NotificationInfo()
                                                        .set(names::Midi::section, int64_t(index(p.section)))
                                                        .set(names::Midi::parameter, int64_t(p.id.value)));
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
        // Asking for the object first tells a command that was never learned, which gets -1, from
        // one learned on control 0.
        const auto stored = defaults.objectForKey(learnKeys[size_t(command)]);
        midi.setCommandControl(command, stored ? int(defaults.integerForKey(learnKeys[size_t(command)])) : -1);
    }
}

bool MidiManager::skyPlankWasEverConnected() const
{
    return defaults.boolForKey(FootController::everConnectedKey);
}

void MidiManager::updateSkyplankLedFromParameter(ParameterRef parameter)
{
    FootController* engine = readyFootController();
    if (!engine || engine->isProgramChangeMode() || !parameters) return;
    const SectionView view = parameters->section(parameter.section);
    const float value = view.value(parameter.id);
    // A bypass switch lights when it is off, that is when the effect is heard: bypass 0 is lit and
    // 1 is dark. Other parameters light above 0.5. A value of exactly 0.5 is dark in both cases.
    const bool lit =
        parameter.id == view.bypassId() && view.isSwitch(parameter.id) ? value < 0.5f : value > 0.5f;
    // The light's number is the distance from the first footswitch's control: if footswitch 0 has
    // control 10, control 12 sets light 2. The loop continues because several switches may hold
    // the parameter.
    for (const MidiBinding::Entry& e : midi.entries(footControllerSource))
        if (e.parameter == parameter) engine->setLed(e.control - engine->controlIndex(0), lit);
}

FootController* MidiManager::currentFootController() const
{
    // Asked anew on each call rather than cached, so a controller that comes or goes is noticed.
    return footController ? footController() : nullptr;
}

FootController* MidiManager::readyFootController() const
{
    FootController* current = currentFootController();
    return current && current->isReady() ? current : nullptr;
}

void MidiManager::midiSetupChanged()
{
    // Announces even if the names are unchanged, unlike checkMidiSetup, which stays silent when
    // the list equals the last one, order included.
    sourcesConnected(midi.setupChanged());
}

void MidiManager::checkMidiSetup()
{
    std::vector<std::string> sources = midi.setupChanged();
    if (sources != connectedSources) sourcesConnected(std::move(sources));
}

void MidiManager::sourcesConnected(std::vector<std::string> sources)
{
    connectedSources = std::move(sources);
    // The port name may stand anywhere in the display name, since that can begin with the device
    // name. Both the list and this flag are updated before the notification, so observers read the
    // new state.
    dornBoxPort.store(std::ranges::any_of(connectedSources, [](const std::string& name)
                                          { return name.find(dornBoxControlPortName) != std::string::npos; }),
                      std::memory_order_relaxed);
    Platform::NotificationCenter::shared().post(names::Midi::peripheralChange);
}
