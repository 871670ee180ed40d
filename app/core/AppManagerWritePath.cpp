// The one write path of the rig's parameters and the MIDI adapter onto it.
#include "app/core/AppManager.h"

#include "dsp/engine/DspBridgeDelegateWrapper.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

namespace
{
namespace names = Platform::Notifications;

using Kind = ParameterChange::Kind;
using Origin = ParameterChange::Origin;

// A MIDI change's follow-up crosses to the main thread as a notification (the centre outlives the core, so
// an event still queued when the core goes finds no observer rather than a dangling core).
void postMidiFollowUp(const Platform::MainEvent& event)
{
    // The context is the notification centre that apply put in the event. The values must be read
    // in the order apply stored them: parameter id first, section index second.
    static_cast<Platform::NotificationCenter*>(event.context)
        ->post(names::Core::midiParameterLights,
               Platform::NotificationInfo()
                   .set(names::Engine::parameter, int64_t(event.values[0]))
                   .set(names::Engine::sectionIndex, int64_t(event.values[1])));
}

ParameterRef parameterOf(const Platform::Notification& n)
{
    // A key absent from the notification reads as 0, so one without either key would mean
    // parameter 0 of section 0.
    const auto number = [&n](Platform::NotificationKey<int64_t> key) { return int(n.userInfo.get(key, 0)); };
    return {Section(number(names::Engine::sectionIndex)), ParamId(number(names::Engine::parameter))};
}
} // namespace

void AppManager::apply(const ParameterChange& change)
{
    // The engine gets the change on the calling thread, before any light is updated. Only the
    // follow-up of a MIDI change is put off to the main queue.
    write(change);
    if (change.origin != Origin::midi)
    {
        followUp(change);
        return;
    }
    Platform::MainEvent event;
    event.handler = &postMidiFollowUp;
    event.context = &notifications();
    // Only the parameter and its section cross over, not the value, so the follow-up must manage
    // without it.
    event.values[0] = change.parameter.id.value;
    event.values[1] = index(change.parameter.section);
    Platform::MainQueue::main().postEvent(event);
}

void AppManager::write(const ParameterChange& change)
{
    switch (change.kind)
    {
    case Kind::value:
        bridge->setParameter(change.parameter, change.value);
        break;
    case Kind::bypass:
        // The bypass flag travels as a float: 0 switches the bypass off and any other value
        // switches it on.
        bridge->setBypass(change.parameter.section, change.value != 0.0f);
        break;
    case Kind::learn:
        env.controllers->linkModelParameter(change.parameter, change.control);
        // A binding sends no value to the bridge, so the delegate is told of the parameter here.
        delegateWrapper->parameterChanged(change.parameter);
        break;
    }
}

void AppManager::followUp(const ParameterChange& change)
{
    Controllers& controllers = *env.controllers;
    const SectionView view = section(change.parameter.section);
    switch (change.kind)
    {
    case Kind::value:
        // Tilt changes leave the lights alone.
        if (change.origin == Origin::tilt) return;
        // MIDI changes update this light unconditionally, other origins only once a SkyPlank has
        // been connected. The stomp mode light below follows user changes alone.
        if (change.origin == Origin::midi || controllers.skyPlankWasEverConnected())
            controllers.updateSkyplankLed(change.parameter);
        if (change.origin == Origin::user) controllers.updateStompModeLed(change.parameter);
        break;
    case Kind::bypass:
        // The cabinet section gets no light update; for the others the view supplies the parameter
        // that stands for their bypass.
        if (view.section() != Section::cab && controllers.skyPlankWasEverConnected())
            controllers.updateSkyplankLed(view[view.bypassId()]);
        break;
    case Kind::learn:
        break;
    }
}

void AppManager::midiLearnBind(ParameterRef parameter, int cc)
{
    apply(ParameterChange::learn(parameter, cc));
}

void AppManager::observeMidiEvents()
{
    // Calls followUp directly, because apply would write the 0 to the engine and queue another
    // event. The 0 does no harm as long as followUp does not read the change's value.
    observe(names::Core::midiParameterLights, [this](const Platform::Notification& n)
            { followUp(ParameterChange::set(parameterOf(n), 0.0f, Origin::midi)); });
}

// A control above half way switches an effect on, that is its bypass off; any other switch on.
void AppManager::handleMidiDspParameterUpdate(int cc, ParameterRef parameter, float value)
{
    if (!bridge) return;
    float w = value;
    // These four controller numbers are rescaled only while a DornBox is connected; otherwise the
    // value passes through unchanged.
    if ((cc == 12 || cc == 13 || cc == 64 || cc == 65) && env.controllers->isDornBoxConnected())
        w = env.controllers->scaledExternalSwitchValue(value, cc);
    const SectionView view = section(parameter.section);
    if (view.isSwitch(parameter.id))
    {
        const bool high = value > 0.5f;
        // A switch is decided by the incoming value, not the rescaled one. An input of 0.8 gives 0
        // for the bypass and 1 for another switch, while exactly 0.5 still counts as low.
        w = parameter.id == view.bypassId() ? (high ? 0.0f : 1.0f) : (high ? 1.0f : 0.0f);
    }
    apply(ParameterChange::set(parameter, w, Origin::midi));
}
