/*
 * Provides null objects behind the Audiobus interfaces, so callers can register ports and triggers
 * without testing for a missing network. The factory makes the controller, whose port methods each
 * return a new, non-null port that reports no connection and keeps nothing of the arguments. Only
 * the receiver port does any work: it writes silence.
 */
#include "platform/services/AudiobusController.h"

#include <algorithm>

namespace
{
class SilentReceiverPort : public AudiobusReceiverPort
{
public:
    bool isConnected() const override { return false; }
    void setClientFormat(const Platform::StreamFormat&) override {}
    void receive(float* const* buffers, int channels, int frames, AudioTimeStamp*) override
    {
        // The buffers are overwritten rather than left alone, so the caller never plays stale
        // samples: with 2 channels and 512 frames, 1024 floats become 0. Zero channels or frames
        // write nothing.
        for (int c = 0; c < channels; ++c)
            std::fill_n(buffers[c], frames, 0.0f);
    }
};

class UnconnectedFilterPort : public AudiobusFilterPort
{
public:
    bool isConnected() const override { return false; }
};

class UnconnectedSenderPort : public AudiobusSenderPort
{
public:
    bool isConnected() const override { return false; }
    void setDerivedFromLiveAudioSource(bool) override {}
};

class UnconnectedController : public AudiobusController
{
public:
    std::shared_ptr<AudiobusReceiverPort> addAudioReceiverPort(const std::string&,
                                                               const std::string&) override
    {
        return std::make_shared<SilentReceiverPort>();
    }
    std::shared_ptr<AudiobusFilterPort> addAudioFilterPort(const std::string&, const std::string&,
                                                           const AudioComponentDescription&,
                                                           Platform::AudioIOUnit*) override
    {
        return std::make_shared<UnconnectedFilterPort>();
    }
    std::shared_ptr<AudiobusSenderPort> addAudioSenderPort(const std::string&, const std::string&,
                                                           const AudioComponentDescription&,
                                                           Platform::AudioIOUnit*) override
    {
        return std::make_shared<UnconnectedSenderPort>();
    }
    // The trigger is not stored, so this controller never presses it.
    void addTrigger(std::shared_ptr<AudiobusTrigger>) override {}
    bool audiobusConnected() const override { return false; }
    bool connected() const override { return false; }
    void startNetworkCommunications() override {}
    // The handler is dropped uncalled, since connections never change here.
    void setConnectionsChangedHandler(std::function<void()>) override {}
};
} // namespace

std::unique_ptr<AudiobusController> makeAudiobusController(const std::string&)
{
    return std::make_unique<UnconnectedController>();
}
