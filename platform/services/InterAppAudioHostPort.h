#pragma once

#include "platform/services/AudioComponentDescription.h"
#include "platform/services/InterAppHostCallbacks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An RGBA image (one 32-bit word per pixel, rows top to bottom).
struct HostIconImage
{
    int width = 0;
    int height = 0;
    double scale = 1.0;
    std::vector<uint32_t> pixels;
};

// The Inter-App Audio side of the output unit: publishing, the connection property, host callbacks,
// remote control of the host's transport and the host's identity. There is no Inter-App Audio on this
// system: `makeInterAppAudioHostPort` gives a port that is never connected.
class InterAppAudioHostPort
{
public:
    using MidiEvent =
        std::function<void(uint32_t status, uint32_t data1, uint32_t data2, uint32_t sampleOffset)>;

    virtual ~InterAppAudioHostPort() = default;
    virtual void publish(const AudioComponentDescription& description, const std::string& name,
                         uint32_t version) = 0;
    virtual void setMidiEventCallback(MidiEvent callback) = 0;
    virtual bool isConnected() const = 0;
    // False when the host gives none.
    virtual bool hostCallbacks(Platform::InterAppHostCallbacks& out) const = 0;
    // 1 toggle play/pause, 2 toggle record, 3 rewind.
    virtual void sendRemoteControlEvent(uint32_t event) = 0;
    virtual bool peerURL(std::string& url) const = 0;
    virtual std::optional<HostIconImage> hostIcon(double points) const = 0;
};

std::unique_ptr<InterAppAudioHostPort> makeInterAppAudioHostPort();
