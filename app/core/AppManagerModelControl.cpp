// The core's road to the eight rig sections: model selection, exchange and what the live screens ask.
#include "app/core/AppManager.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

namespace
{
// The live screens' unsigned section numbers; -1 for one that names no section.
int liveSection(unsigned section)
{
    return section < unsigned(RigSection::count) ? int(section) : -1;
}
} // namespace

const std::vector<MidiAssociation>& AppManager::lastMidiAssociationsInSection(int section) const
{
    static const std::vector<MidiAssociation> none;
    return RigSection::isValid(section) ? lastMidiAssociations[size_t(section)] : none;
}

int AppManager::lastBypassIdInSection(int section) const
{
    return RigSection::isValid(section) ? lastBypassIds[size_t(section)] : 0;
}

// The section's MIDI links are saved and cleared first; the model-loaded report carries them over to the
// new model once the audio thread has taken it in.
void AppManager::selectModel(int model, int section, bool keepBypassStatus)
{
    if (!RigSection::isValid(section)) return;
    lastMidiAssociations[size_t(section)] = env.controllers->midiAssociationsInSection(section);
    lastBypassIds[size_t(section)] = this->section(Section(section)).bypassId().value;
    env.controllers->deleteAssociations(section, Controllers::midiSource);
    env.controllers->deleteAssociations(section, Controllers::footControllerSource);
    if (RigSection::holdsEffect(section))
        bridge->selectModelInSection(model, section, keepBypassStatus, false);
    else if (section == RigSection::amp)
        bridge->selectAmpModel(model, keepBypassStatus, defaults().boolForKey("matchCab"), false);
}

void AppManager::takeInPendingModels()
{
    bridge->swapInFlaggedModels();
}

std::string AppManager::getModelNameInSection(int section) const
{
    if (!RigSection::isValid(section) || !this->section(Section(section)).isLoaded()) return "Empty";
    return env.screens->modelNameForModelIndex(this->section(Section(section)).model().index,
                                               carouselConfigFileNameForSection(unsigned(section)));
}

void AppManager::swapModelInSection(int a, int b)
{
    if (RigSection::isValid(a) && RigSection::isValid(b)) bridge->swapSections(a, b);
    env.controllers->swapSections(a, b);
    env.controllers->updateStompModeLeds();
    notifications().post(Platform::Notifications::Core::modelSwapped);
}

bool AppManager::isModelHeavyOnCpu(int model, int section) const
{
    return RigSection::holdsEffect(section) && Models::effectModelEntry(model).flags.heavyCpu;
}

void AppManager::postDisplayTextNotificationForParameter(ParameterRef parameter)
{
    const std::string text = section(parameter.section).displayText(parameter.id);
    namespace names = Platform::Notifications;
    if (!text.empty())
        notifications().post(names::Core::parameterMoved,
                             Platform::NotificationInfo().set(names::Core::parameterText, text));
}

void AppManager::selectMatchingCabForCurrentAmp()
{
    bridge->matchCabToCurrentAmp();
}

// The stomp sections hold at most one heavy effect; a post section takes one only while no stomp does.
bool AppManager::isLiveModelEnabled(int model, unsigned section) const
{
    const int s = liveSection(section);
    const auto stompIsHeavy = [this](int stomp) { return this->section(Section(stomp)).isHeavyCpu(); };
    bool anyStompIsHeavy = false;
    for (int stomp = 0; stomp < RigSection::stompCount; ++stomp)
        anyStompIsHeavy = anyStompIsHeavy || stompIsHeavy(stomp);
    return !isModelHeavyOnCpu(model, s) || (s >= 0 && s < RigSection::stompCount && stompIsHeavy(s)) ||
           !anyStompIsHeavy;
}

bool AppManager::canModelBeRemovedFromSection(unsigned section) const
{
    return section != unsigned(RigSection::amp) && section != unsigned(RigSection::cab);
}

bool AppManager::shouldParameterChangeUpdateIcon(ParameterRef parameter) const
{
    const ParamId id = parameter.id;
    return id == section(parameter.section).bypassId() ||
           (parameter.section == Section::cab && id == ParamId(0)) ||
           (parameter.section == Section::amp && id == section(Section::amp).cabId());
}
