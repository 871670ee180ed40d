#pragma once

#include "dsp/engine/io/AudioIOBase.h"
#include "platform/services/AudioComponentDescription.h"
#include "platform/services/AudiobusController.h"
#include "platform/services/StreamFormat.h"

#include <memory>

class AudiobusIOBase;

// What the Audiobus glue needs of the audio input/output layer.
class AudiobusAudioIO
{
public:
    virtual ~AudiobusAudioIO() = default;
    // Stores the glue and answers with its output-side stream format through `setClientFormat`.
    virtual void setAudiobus(AudiobusIOBase* audiobus) = 0;
    // The output unit that the filter and sender ports publish.
    virtual Platform::AudioIOUnit* remoteIOUnit() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool isIdleInBackground() const = 0;
    // Tells the delegate (`audiobusConnectionChanged`).
    virtual void notifyAudiobusChanged() = 0;
};

// The Audiobus ports and transport triggers as the audio layer and the application core see them.
class AudiobusIOBase
{
public:
    virtual ~AudiobusIOBase() = default;
    virtual void createReceiverPort() = 0;
    virtual void createFilterPort(const AudioComponentDescription& description) = 0;
    virtual void createSenderPort(const AudioComponentDescription& description,
                                  bool derivedFromLiveSource) = 0;
    virtual void setClientFormat(const Platform::StreamFormat& format) = 0;
    virtual bool isReceiverConnected() const = 0;
    virtual bool isFilterConnected() const = 0;
    virtual bool isSenderConnected() const = 0;
    virtual bool isConnected() const = 0;
    virtual void setPlayTrigger(std::shared_ptr<AudiobusTrigger> trigger) = 0;
    virtual std::shared_ptr<AudiobusTrigger> playTrigger() const = 0;
    virtual void setRecordTrigger(std::shared_ptr<AudiobusTrigger> trigger) = 0;
    virtual std::shared_ptr<AudiobusTrigger> recordTrigger() const = 0;
    virtual void setRewindTrigger(std::shared_ptr<AudiobusTrigger> trigger) = 0;
    virtual std::shared_ptr<AudiobusTrigger> rewindTrigger() const = 0;
    // Audio thread: the mix of all sources into the buffers.
    virtual void receive(float* const* buffers, int channels, int frames, AudioTimeStamp* timeStamp) = 0;
    virtual void setAudioIO(AudiobusAudioIO* audio) = 0;
    virtual void startNetwork() = 0;
};
