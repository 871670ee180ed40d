// The core's road to the eight rig sections: model selection, bypass, exchange and parameters.
#include "app/core/AppManager.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace
{
int truncated(float value)
{
    return int(std::trunc(value));
}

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
    lastBypassIds[size_t(section)] = getModelBypassParameterInSection(section);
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

int AppManager::getModelInSection(int section) const
{
    return bridge->modelIndexInSection(section);
}

bool AppManager::isModelLoadedInSection(int section) const
{
    return bridge->isModelLoadedInSection(section);
}

std::string AppManager::getModelNameInSection(int section) const
{
    if (!RigSection::isValid(section) || !isModelLoadedInSection(section)) return "Empty";
    return env.screens->modelNameForModelIndex(getModelInSection(section),
                                               carouselConfigFileNameForSection(unsigned(section)));
}

void AppManager::bypassModel(bool bypass, int section)
{
    bridge->setBypassInSection(section, bypass ? 1 : 0);
    if (section != RigSection::cab && env.controllers->skyPlankWasEverConnected())
        env.controllers->updateSkyplankLed(getModelBypassParameterInSection(section), section);
}

bool AppManager::isModelBypassed(int section) const
{
    return bridge->isBypassedInSection(section);
}

int AppManager::getModelBypassParameterInSection(int section) const
{
    return bridge->bypassParameterIdInSection(section);
}

int AppManager::getModelPedalParameterInSection(int section) const
{
    return bridge->pedalParameterIdInSection(section);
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

bool AppManager::sectionContainsHeavyCpuModel(int section) const
{
    return bridge->sectionHoldsHeavyCpuEffect(section);
}

bool AppManager::anySectionsContainHeavyCpuModel() const
{
    return bridge->containsHeavyCpuEffect();
}

int AppManager::getModelNumParametersInSection(int section) const
{
    return bridge->parameterCountInSection(section);
}

int AppManager::getModelParameterId(int position, int section) const
{
    if (position < 0 || position >= getModelNumParametersInSection(section)) return -1;
    return bridge->parameterIdInSection(section, position);
}

float AppManager::getModelParameter(int parameter, int section) const
{
    return bridge->modelParameter(section, parameter);
}

float AppManager::getModelDefaultParameter(int parameter, int section) const
{
    return bridge->parameterDefaultInSection(section, parameter);
}

bool AppManager::isModelParameterTypeState(int parameter, int section) const
{
    return bridge->isParameterSwitch(section, parameter);
}

bool AppManager::isModelParameterTypePassthrough(int parameter, int section) const
{
    return bridge->isParameterPassthrough(section, parameter);
}

int AppManager::getModelParameterDisplayMin(int parameter, int section) const
{
    return truncated(bridge->parameterDisplayMin(section, parameter));
}

int AppManager::getModelParameterDisplayMax(int parameter, int section) const
{
    return truncated(bridge->parameterDisplayMax(section, parameter));
}

std::string AppManager::getModelParameterName(int parameter, int section) const
{
    if (parameter < 0) return {};
    const auto descriptor = bridge->parameterDescriptorInSection(section, parameter);
    return descriptor && descriptor->name ? descriptor->name : "";
}

std::string AppManager::getModelParameterDisplayText(int parameter, int section) const
{
    return bridge->parameterDisplayText(section, parameter);
}

void AppManager::setModelParameter(int parameter, float value, int section)
{
    bridge->setModelParameter(section, parameter, value);
    if (env.controllers->skyPlankWasEverConnected()) env.controllers->updateSkyplankLed(parameter, section);
    env.controllers->updateStompModeLed(parameter, section);
}

float AppManager::getDataForEffectInSection(int section, int index) const
{
    return bridge->runtimeValueInSection(section, index);
}

void AppManager::postDisplayTextNotificationForParameter(int parameter, int section)
{
    const std::string text = getModelParameterDisplayText(parameter, section);
    namespace names = Platform::Notifications;
    if (!text.empty())
        notifications().post(names::Core::parameterMoved,
                             Platform::NotificationInfo().set(names::Core::parameterText, text));
}

void AppManager::selectMatchingCabForCurrentAmp()
{
    bridge->matchCabToCurrentAmp();
}

bool AppManager::doesCabHaveTweeterLavel() const
{
    return bridge->hasTweeterLevelInSection(RigSection::cab);
}

int AppManager::defaultCabParameterForCurrentAmp() const
{
    return bridge->cabParameterIdInSection(RigSection::amp);
}

// The stomp sections hold at most one heavy effect; a post section takes one only while no stomp does.
bool AppManager::isLiveModelEnabled(int model, unsigned section) const
{
    const int s = liveSection(section);
    return !isModelHeavyOnCpu(model, s) || sectionContainsHeavyCpuModel(s) ||
           !anySectionsContainHeavyCpuModel();
}

bool AppManager::canModelBeRemovedFromSection(unsigned section) const
{
    return section != unsigned(RigSection::amp) && section != unsigned(RigSection::cab);
}

bool AppManager::shouldParameterChangeUpdateIcon(int parameter, unsigned section) const
{
    const int s = liveSection(section);
    return parameter == getModelBypassParameterInSection(s) || (s == RigSection::cab && parameter == 0) ||
           (s == RigSection::amp && parameter == defaultCabParameterForCurrentAmp());
}
