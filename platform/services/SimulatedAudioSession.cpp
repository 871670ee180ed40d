/*
 * Plays the audio hardware for a test: requests are recorded, and injected route changes and
 * interruptions reach the observer before the injecting call returns.
 */
#include "platform/services/SimulatedAudioSession.h"

#include "platform/services/RouteNames.h"

namespace Platform
{

SimulatedAudioSession::SimulatedAudioSession()
{
    route.inputs.push_back({RouteNames::microphoneBuiltIn, "Simulated Microphone"});
    route.outputs.push_back({RouteNames::speaker, "Simulated Speaker"});
}

void SimulatedAudioSession::changeRoute(const AudioRoute& newRoute, int reason)
{
    // Copied before the overwrite, because the observer is told the old route while the session
    // already reports the new one.
    const AudioRoute previous = route;
    route = newRoute;
    if (observer != nullptr) observer->sessionRouteChanged(reason, previous);
}

void SimulatedAudioSession::interrupt(int type)
{
    if (observer != nullptr) observer->sessionInterrupted(type);
}

void SimulatedAudioSession::setCategory(Category c, unsigned o)
{
    category = c;
    options = o;
}

bool SimulatedAudioSession::setActive(bool a)
{
    active = a;
    // Counts activations only, including repeated ones.
    if (a) ++activations;
    return true;
}

double SimulatedAudioSession::sampleRate() const
{
    // With 0 granted and 44100 preferred this gives 44100; a grant of 48000 overrides it.
    return grantedSampleRate > 0.0 ? grantedSampleRate : preferredSampleRate;
}

double SimulatedAudioSession::ioBufferDuration() const
{
    return grantedIOBufferDuration > 0.0 ? grantedIOBufferDuration : preferredIOBufferDuration;
}

void SimulatedAudioSession::requestRecordPermission(std::function<void(bool)> granted)
{
    ++permissionRequests;
    // The answer arrives before this call returns.
    granted(permissionGranted);
}

} // namespace Platform
