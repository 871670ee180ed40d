// The core's road to the eight rig sections: model selection, exchange and what the live screens ask.
#include "app/core/AppManager.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

const std::vector<MidiAssociation>& AppManager::lastMidiAssociationsInSection(Section section) const
{
    // Static so that the returned reference stays valid for an invalid section. For a valid one
    // the reference is to the stored list, which the next selectModel for that section replaces.
    static const std::vector<MidiAssociation> none;
    return sectionAt(index(section)) ? lastMidiAssociations[size_t(index(section))] : none;
}

int AppManager::lastBypassIdInSection(Section section) const
{
    return sectionAt(index(section)) ? lastBypassIds[size_t(index(section))] : 0;
}

// The section's MIDI links are saved and cleared first; the model-loaded report carries them over to the
// new model once the audio thread has taken it in.
void AppManager::selectModel(int model, Section section, bool keepBypassStatus)
{
    const int number = index(section);
    if (!sectionAt(number)) return;
    // Both records must be taken before the deletions and the bridge call below: afterwards the
    // links are gone, and the section may already report the new model's bypass id.
    // engineModelLoadedNotificationObserver needs the old id to find the link to carry over.
    lastMidiAssociations[size_t(number)] = env.controllers->midiAssociationsInSection(number);
    lastBypassIds[size_t(number)] = this->section(section).bypassId().value;
    env.controllers->deleteAssociations(number, Controllers::midiSource);
    env.controllers->deleteAssociations(number, Controllers::footControllerSource);
    if (holdsEffect(section))
        bridge->selectModelInSection(model, number, keepBypassStatus, false);
    else if (section == Section::amp)
        bridge->selectAmpModel(model, keepBypassStatus, defaults().boolForKey("matchCab"), false);
}

void AppManager::takeInPendingModels()
{
    bridge->swapInFlaggedModels();
}

std::string AppManager::getModelNameInSection(Section section) const
{
    const SectionView view = this->section(section);
    // An unloaded section has no model index to look up, so it gets a fixed name.
    if (!view.isLoaded()) return "Empty";
    return env.screens->modelNameForModelIndex(view.model().index, carouselConfigFileNameForSection(section));
}

void AppManager::swapModelInSection(Section a, Section b)
{
    if (sectionAt(index(a)) && sectionAt(index(b))) bridge->swapSections(index(a), index(b));
    // The links are exchanged along with the models, and the LEDs are updated after both so that
    // they follow the new order.
    env.controllers->swapSections(index(a), index(b));
    env.controllers->updateStompModeLeds();
    notifications().post(Platform::Notifications::Core::modelSwapped);
}

bool AppManager::isModelHeavyOnCpu(int model, Section section) const
{
    // The section is tested first because the model number is an index into the effect table only
    // in sections that hold effects; amps and cabinets always answer false.
    return holdsEffect(section) && Models::effectModelEntry(model).flags.heavyCpu;
}

void AppManager::postDisplayTextNotificationForParameter(ParameterRef parameter)
{
    const std::string text = section(parameter.section).displayText(parameter.id);
    namespace names = Platform::Notifications;
    // A parameter without display text produces no notification.
    if (!text.empty())
        notifications().post(names::Core::parameterMoved,
                             Platform::NotificationInfo().set(names::Core::parameterText, text));
}

void AppManager::selectMatchingCabForCurrentAmp()
{
    bridge->matchCabToCurrentAmp();
}

// The stomp sections hold at most one heavy effect; a post section takes one only while no stomp does.
bool AppManager::isLiveModelEnabled(int model, Section section) const
{
    const auto stompIsHeavy = [this](int stomp) { return this->section(Section(stomp)).isHeavyCpu(); };
    // Only stomps are counted, so a heavy effect in a post section does not block a stomp.
    bool anyStompIsHeavy = false;
    for (int stomp = 0; stomp < RigSection::stompCount; ++stomp)
        anyStompIsHeavy = anyStompIsHeavy || stompIsHeavy(stomp);
    const int s = index(section);
    // A light model is always allowed, and a heavy one may replace the heavy one in its own stomp.
    // With a heavy effect in stomp 1, another heavy one is allowed in stomp 1 but not in stomp 2
    // or a post section.
    return !isModelHeavyOnCpu(model, section) || (s >= 0 && s < RigSection::stompCount && stompIsHeavy(s)) ||
           !anyStompIsHeavy;
}

bool AppManager::canModelBeRemovedFromSection(Section section) const
{
    return section != Section::amp && section != Section::cab;
}

bool AppManager::shouldParameterChangeUpdateIcon(ParameterRef parameter) const
{
    const ParamId id = parameter.id;
    // Besides any section's bypass, the choice of cabinet counts, whether made in the cab section
    // through parameter 0 or through the amp's cabinet parameter. Parameter 0 has this role in the
    // cab section alone.
    return id == section(parameter.section).bypassId() ||
           (parameter.section == Section::cab && id == ParamId(0)) ||
           (parameter.section == Section::amp && id == section(Section::amp).cabId());
}
