/*
 * Supplies a port for a system without Inter-App Audio: requests are dropped, and queries report
 * failure or nothing without touching the caller's output arguments.
 */
#include "platform/services/InterAppAudioHostPort.h"

namespace
{
class UnconnectedHostPort : public InterAppAudioHostPort
{
public:
    void publish(const AudioComponentDescription&, const std::string&, uint32_t) override {}
    // The callback is not kept, so no MIDI event ever reaches it.
    void setMidiEventCallback(MidiEvent) override {}
    bool isConnected() const override { return false; }
    bool hostCallbacks(Platform::InterAppHostCallbacks&) const override { return false; }
    void sendRemoteControlEvent(uint32_t) override {}
    bool peerURL(std::string&) const override { return false; }
    std::optional<HostIconImage> hostIcon(double) const override { return std::nullopt; }
};
} // namespace

std::unique_ptr<InterAppAudioHostPort> makeInterAppAudioHostPort()
{
    return std::make_unique<UnconnectedHostPort>();
}
