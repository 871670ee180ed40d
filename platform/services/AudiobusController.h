#pragma once

#include "platform/services/AudioComponentDescription.h"
#include "platform/services/StreamFormat.h"

#include <functional>
#include <memory>
#include <string>

struct AudioTimeStamp;

namespace Platform
{
class AudioIOUnit;
}

// The ports and triggers of the Audiobus inter-app network, and its controller. There is no Audiobus on
// this system: `makeAudiobusController` gives a controller whose ports are never connected.
class AudiobusReceiverPort
{
public:
    virtual ~AudiobusReceiverPort() = default;
    virtual bool isConnected() const = 0;
    virtual void setClientFormat(const Platform::StreamFormat& format) = 0;
    // Audio thread: the mix of all sources into `channels` non-interleaved buffers of `frames` floats.
    virtual void receive(float* const* buffers, int channels, int frames, AudioTimeStamp* timeStamp) = 0;
};

class AudiobusFilterPort
{
public:
    virtual ~AudiobusFilterPort() = default;
    virtual bool isConnected() const = 0;
};

class AudiobusSenderPort
{
public:
    virtual ~AudiobusSenderPort() = default;
    virtual bool isConnected() const = 0;
    virtual void setDerivedFromLiveAudioSource(bool derived) = 0;
};

// A transport button other apps can press: system types 1 record toggle, 2 play toggle, 3 rewind.
class AudiobusTrigger
{
public:
    enum State
    {
        normal = 0,
        selected = 1,
        alternate = 2
    };
    AudiobusTrigger(int type, std::function<void()> trigger) : systemType(type), action(std::move(trigger)) {}
    int type() const { return systemType; }
    void press() const
    {
        if (action) action();
    }
    void setState(State s) { currentState = s; }
    State state() const { return currentState; }

private:
    int systemType;
    std::function<void()> action;
    State currentState = normal;
};

class AudiobusController
{
public:
    virtual ~AudiobusController() = default;
    virtual std::shared_ptr<AudiobusReceiverPort> addAudioReceiverPort(const std::string& name,
                                                                       const std::string& title) = 0;
    virtual std::shared_ptr<AudiobusFilterPort>
    addAudioFilterPort(const std::string& name, const std::string& title,
                       const AudioComponentDescription& description, Platform::AudioIOUnit* audioUnit) = 0;
    virtual std::shared_ptr<AudiobusSenderPort>
    addAudioSenderPort(const std::string& name, const std::string& title,
                       const AudioComponentDescription& description, Platform::AudioIOUnit* audioUnit) = 0;
    virtual void addTrigger(std::shared_ptr<AudiobusTrigger> trigger) = 0;
    // Connected through Audiobus.
    virtual bool audiobusConnected() const = 0;
    // Connected through Audiobus or Inter-App Audio.
    virtual bool connected() const = 0;
    virtual void startNetworkCommunications() = 0;
    // Called, on the posting thread, whenever the connections change ("ABConnectionsChangedNotification").
    virtual void setConnectionsChangedHandler(std::function<void()> handler) = 0;
};

// `apiKey` comes from the configuration, one key per edition.
std::unique_ptr<AudiobusController> makeAudiobusController(const std::string& apiKey);
