/*
 * Passes engine reports to observers by two paths. Buffer, accelerometer and setting changes are
 * posted at once on the calling thread, while route, inter-app, model, parameter and preset
 * reports are packed by postLater into an event that deliver later turns into a notification. The
 * other calls go to the app manager, the MIDI binding or the sample rate source, and do nothing or
 * return a neutral value when that link is not set.
 */
#include "dsp/engine/DspBridgeDelegateWrapper.h"
#include "platform/base/Notifications.h"

#include <utility>

namespace names = Platform::Notifications;

DspBridgeDelegateWrapper::DspBridgeDelegateWrapper(AppManagerLink* app, DawEngineLink* daw,
                                                   std::function<double()> sessionRateSource,
                                                   Platform::MainQueue& queue,
                                                   Platform::NotificationCenter& centre)
    : appManager(app), dawEngine(daw), sessionRate(std::move(sessionRateSource)), mainQueue(queue),
      notifications(centre)
{
}

void DspBridgeDelegateWrapper::bufferSizeChanged(AudioIOBase& audio)
{
    notifications.post(names::Engine::bufferSizeChanged);
    // The channel counts are the wrapper's own members (8 in, 2 out), not values read from the
    // audio device.
    if (dawEngine)
        dawEngine->prepare(double(audio.sampleRate()), audio.blockSize(), int(inputChannelCount),
                           int(outputChannelCount));
}

void DspBridgeDelegateWrapper::routeChanged(AudioIOBase&)
{
    postLater(Report::route);
}

void DspBridgeDelegateWrapper::interAppChanged()
{
    postLater(Report::interApp);
}

void DspBridgeDelegateWrapper::accelerometerStatusChanged(bool on)
{
    notifications.post(names::Engine::accelerometerChanged,
                       Platform::NotificationInfo().set(names::Engine::accelerometerStatus, on));
}

void DspBridgeDelegateWrapper::monitorSettingChanged()
{
    notifications.post(names::Engine::monitorSettingChanged);
}

void DspBridgeDelegateWrapper::noFeedbackSettingChanged()
{
    notifications.post(names::Engine::noFeedbackSettingChanged);
}

void DspBridgeDelegateWrapper::blockStarted(float* const*, float* const*, int, int, int,
                                            const AudioTimeStamp*)
{
    // The binding stays null until setMidiBinding is called, and blocks simply pass without
    // dispatch until then.
    if (midiBinding) midiBinding->dispatchQueuedMessages();
}

std::string DspBridgeDelegateWrapper::codeForModel(int modelIndex, int section)
{
    return appManager ? appManager->purchaseCodeForModel(modelIndex, section) : std::string{};
}

int DspBridgeDelegateWrapper::modelIdForCode(const std::string& code, int section)
{
    return appManager ? appManager->modelIdForPurchaseCode(code, section) : 0;
}

void DspBridgeDelegateWrapper::modelLoaded(int section)
{
    postLater(Report::modelLoaded, section);
}

void DspBridgeDelegateWrapper::parameterChanged(ParameterRef parameter)
{
    postLater(Report::parameterChanged, index(parameter.section), parameter.id.value);
}

void DspBridgeDelegateWrapper::presetApplied()
{
    postLater(Report::presetApplied);
}

double DspBridgeDelegateWrapper::sessionSampleRate()
{
    // Calling an empty std::function would throw, so a missing source is answered with 0, the
    // value for an unknown rate.
    return sessionRate ? sessionRate() : 0.0;
}

void DspBridgeDelegateWrapper::postLater(Report report, int32_t section, int32_t parameter)
{
    Platform::MainEvent event;
    event.handler = &DspBridgeDelegateWrapper::deliver;
    // The context is the notification centre, not this wrapper, so an event still queued never
    // touches the wrapper. The centre has to outlive every queued event.
    event.context = &notifications;
    // The order of the three values is a contract with deliver. A change of parameter 5 in section
    // 2 travels as 3, 2, 5. Reports without a section or parameter carry zeros, which deliver does
    // not read.
    event.values[0] = int32_t(report);
    event.values[1] = section;
    event.values[2] = parameter;
    mainQueue.postEvent(event);
}

void DspBridgeDelegateWrapper::deliver(const Platform::MainEvent& event)
{
    auto& centre = *static_cast<Platform::NotificationCenter*>(event.context);
    const int64_t section = event.values[1];
    switch (Report(event.values[0]))
    {
    case Report::route:
        centre.post(names::Engine::routeChanged);
        break;
    case Report::interApp:
        centre.post(names::Engine::interAppChanged);
        break;
    case Report::modelLoaded:
        centre.post(names::Engine::modelLoaded,
                    Platform::NotificationInfo().set(names::Engine::sectionIndex, section));
        break;
    case Report::parameterChanged:
        centre.post(names::Engine::modelParameterChanged,
                    Platform::NotificationInfo()
                        .set(names::Engine::sectionIndex, section)
                        .set(names::Engine::parameter, int64_t(event.values[2])));
        break;
    case Report::presetApplied:
        centre.post(names::Engine::presetApplied);
        break;
    }
}
