#pragma once

#include "platform/services/AudioRoute.h"

#include <functional>

namespace Platform
{

class AudioSessionObserver
{
public:
    virtual ~AudioSessionObserver() = default;
    // reason: one of AudioSession::RouteChangeReason; `previous` is the route before the change.
    virtual void sessionRouteChanged(int reason, const AudioRoute& previous) = 0;
    // type: one of AudioSession::InterruptionType.
    virtual void sessionInterrupted(int type) = 0;
};

// The process's audio session: what kind of audio the app does, the rate and
// buffer duration it would like, and what the hardware granted. Preferences
// are requests; the granted values are read back.
class AudioSession
{
public:
    enum class Category
    {
        playback,
        playAndRecord
    };

    enum Options : unsigned
    {
        defaultToSpeaker = 1u << 0,
        mixWithOthers = 1u << 1,
    };

    enum RouteChangeReason
    {
        unknownReason = 0,
        newDeviceAvailable = 1,
        oldDeviceUnavailable = 2,
        categoryChange = 3,
        overrideReason = 4,
        wakeFromSleep = 6,
        noSuitableRouteForCategory = 7,
        routeConfigurationChange = 8,
    };

    enum InterruptionType
    {
        interruptionEnded = 0,
        interruptionBegan = 1,
    };

    virtual ~AudioSession() = default;

    virtual void setCategory(Category category, unsigned options) = 0;
    virtual void setMeasurementMode(bool on) = 0;
    virtual void setPreferredSampleRate(double hz) = 0;
    virtual void setPreferredIOBufferDuration(double seconds) = 0;
    virtual bool setActive(bool active) = 0;

    virtual double sampleRate() const = 0;
    virtual double ioBufferDuration() const = 0;
    virtual int inputChannelCount() const = 0;
    virtual AudioRoute currentRoute() const = 0;

    // `granted` is called once, on any thread.
    virtual void requestRecordPermission(std::function<void(bool granted)> granted) = 0;

    // One observer; null removes it. Notifications are delivered on the backend's event thread.
    virtual void setObserver(AudioSessionObserver* observer) = 0;
};

} // namespace Platform
