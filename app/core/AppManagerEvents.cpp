#include "app/core/AppManager.h"

#include "dsp/engine/EngineNotifications.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace names = EngineNotifications;

// Posted on the main queue after a MIDI update: the foot controller's lights of that parameter.
constexpr const char* midiLightsNotification = "coreMidiParameterLightsNotification";

void postLights(const Platform::MainEvent& event)
{
    static_cast<Platform::NotificationCenter*>(event.context)
        ->post(midiLightsNotification, {{names::parameterKey, int64_t(event.values[0])},
                                        {names::sectionIndexKey, int64_t(event.values[1])}});
}

int64_t integerOf(const Platform::Notification& n, const char* key)
{
    const auto found = n.userInfo.find(key);
    if (found == n.userInfo.end()) return 0;
    if (const auto* i = std::get_if<int64_t>(&found->second)) return *i;
    if (const auto* b = std::get_if<bool>(&found->second)) return *b;
    return 0;
}
} // namespace

void AppManager::observe(const char* name, std::function<void(const Platform::Notification&)> handler)
{
    observers.push_back(notifications().addObserver(name, std::move(handler)));
}

void AppManager::observeEngineEvents()
{
    observe(names::modelLoaded, [this](const Platform::Notification& n)
            { engineModelLoadedNotificationObserver(int(integerOf(n, names::sectionIndexKey))); });
    observe(names::presetApplied,
            [this](const Platform::Notification&) { enginePresetAppliedNotificationObserver(); });
    observe(names::routeChanged, [this](const Platform::Notification&) { updateInputGainMode(); });
}

void AppManager::observeMidiEvents()
{
    observe(midiLightsNotification,
            [this](const Platform::Notification& n)
            {
                env.controllers->updateSkyplankLed(int(integerOf(n, names::parameterKey)),
                                                   int(integerOf(n, names::sectionIndexKey)));
            });
}

void AppManager::observeTiltEvents()
{
    observe(names::accelerometerChanged, [this](const Platform::Notification& n)
            { checkAccelerometerActivation(integerOf(n, names::accelerometerStatusKey) != 0); });
}

void AppManager::checkAccelerometerActivation(bool on)
{
    if (on == accelerometerOn) return;
    accelerometerOn = on;
    if (on)
        env.motion->startAccelerometerUpdates([this](const Motion::Reading& r)
                                              { accelerometerDidAccelerate(r); });
    else
        env.motion->stopAccelerometerUpdates();
}

float AppManager::tiltValue(double component)
{
    const double a = std::fabs(double(float(component)));
    const float v = float(1.0 - (2.0 * a - 0.2));
    return std::clamp(v, 0.0f, 1.0f);
}

void AppManager::accelerometerDidAccelerate(const Motion::Reading& reading)
{
    const bool tablet = env.motion->idiom() == Motion::Idiom::tablet;
    const float v = tiltValue(tablet ? reading.x : reading.y);
    bridge->setTiltValue(v);
    notifications().post(wahTiltChangedNotification, {{tiltValueKey, double(v)}});
}

void AppManager::handleMidiDspParameterUpdate(int cc, int section, int parameter, float value)
{
    if (!bridge) return;
    float w = value;
    if ((cc == 12 || cc == 13 || cc == 64 || cc == 65) && env.controllers->isDornBoxConnected())
        w = env.controllers->scaledExternalSwitchValue(value, cc);
    if (bridge->isParameterSwitch(section, parameter))
    {
        const bool high = value > 0.5f;
        // A control above half way switches an effect on, that is its bypass off.
        w = parameter == bridge->bypassParameterIdInSection(section) ? (high ? 0.0f : 1.0f)
                                                                     : (high ? 1.0f : 0.0f);
    }
    bridge->setModelParameter(section, parameter, w);
    Platform::MainEvent lights;
    lights.handler = &postLights;
    lights.context = &notifications();
    lights.values[0] = parameter;
    lights.values[1] = section;
    Platform::MainQueue::main().postEvent(lights);
}

void AppManager::midiControlChangeNotificationObserver(int cc, int value)
{
    env.controllers->dornBoxControlChange(cc, value);
}

void AppManager::midiSysexNotificationObserver(const unsigned char* bytes, int size)
{
    env.controllers->dornBoxSysex(bytes, size);
}

void AppManager::engineModelLoadedNotificationObserver(int section)
{
    const std::vector<MidiAssociation> saved = lastMidiAssociationsInSection(section);
    const int oldBypass = lastBypassIdInSection(section);
    notifications().post(modelChangedNotification, {{names::sectionIndexKey, int64_t(section)}});
    if (RigSection::holdsEffect(section) && getModelInSection(section) == Models::emptyEffectIndex) return;
    const auto carried = std::ranges::find(saved, oldBypass, &MidiAssociation::parameterId);
    if (carried != saved.end() && carried->ccNumber != -1)
        env.controllers->linkModelParameter(getModelBypassParameterInSection(section), section,
                                            carried->ccNumber);
}

void AppManager::enginePresetAppliedNotificationObserver()
{
    notifications().post(presetLoadedNotification);
    env.controllers->updateStompModeLeds();
}
