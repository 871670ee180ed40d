#pragma once

#include "dsp/engine/io/AudiobusIOBase.h"

#include <memory>
#include <string>

// Ties the Audiobus controller, its three ports and three triggers to the audio layer: the layer takes
// its input from the receiver port while that is connected, keeps running while anything is connected
// and reports connection changes to the rig engine.
class AudiobusIO : public AudiobusIOBase
{
public:
    // `apiKey` is the edition's key from the configuration.
    explicit AudiobusIO(const std::string& apiKey);
    explicit AudiobusIO(std::unique_ptr<AudiobusController> controller);
    ~AudiobusIO() override;
    AudiobusIO(const AudiobusIO&) = delete;
    AudiobusIO& operator=(const AudiobusIO&) = delete;

    void createReceiverPort() override;
    void createFilterPort(const AudioComponentDescription& description) override;
    void createSenderPort(const AudioComponentDescription& description, bool derivedFromLiveSource) override;
    void setClientFormat(const Platform::StreamFormat& format) override;
    bool isReceiverConnected() const override
    {
        return receiverPort != nullptr && receiverPort->isConnected();
    }
    bool isFilterConnected() const override { return filterPort != nullptr && filterPort->isConnected(); }
    bool isSenderConnected() const override { return senderPort != nullptr && senderPort->isConnected(); }
    bool isConnected() const override { return controller->audiobusConnected(); }
    void setPlayTrigger(std::shared_ptr<AudiobusTrigger> trigger) override;
    std::shared_ptr<AudiobusTrigger> playTrigger() const override { return play; }
    void setRecordTrigger(std::shared_ptr<AudiobusTrigger> trigger) override;
    std::shared_ptr<AudiobusTrigger> recordTrigger() const override { return record; }
    void setRewindTrigger(std::shared_ptr<AudiobusTrigger> trigger) override;
    std::shared_ptr<AudiobusTrigger> rewindTrigger() const override { return rewindButton; }
    void receive(float* const* buffers, int channels, int frames, AudioTimeStamp* timeStamp) override;
    void setAudioIO(AudiobusAudioIO* audio) override;
    void startNetwork() override { controller->startNetworkCommunications(); }

    const Platform::StreamFormat& clientFormat() const { return format; }

private:
    void audiobusConnectionsChanged();
    void addTrigger(std::shared_ptr<AudiobusTrigger>& slot, std::shared_ptr<AudiobusTrigger> trigger);

    std::unique_ptr<AudiobusController> controller;
    std::shared_ptr<AudiobusReceiverPort> receiverPort;
    std::shared_ptr<AudiobusFilterPort> filterPort;
    std::shared_ptr<AudiobusSenderPort> senderPort;
    std::shared_ptr<AudiobusTrigger> play, record, rewindButton;
    Platform::StreamFormat format;
    AudiobusAudioIO* audioIO = nullptr;
};
