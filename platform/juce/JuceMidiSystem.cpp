// The MIDI layer over JUCE's device lists and inputs (the ALSA sequencer on Linux).
#include "platform/services/MidiSystem.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <map>
#include <mutex>

namespace Platform
{
namespace
{
// A stable 32-bit id from the endpoint's identifier (FNV-1a).
int32_t stableId(const std::string& identifier)
{
    uint32_t hash = 2166136261u;
    // Reading the characters as unsigned char matters for names outside ASCII: a signed 0xE9 would
    // widen to 0xFFFFFFE9 and alter the upper bits too. The multiplication wraps modulo 2^32, as
    // the hash expects.
    for (const unsigned char c : identifier)
        hash = (hash ^ c) * 16777619u;
    return static_cast<int32_t>(hash);
}

// Callers know endpoints by reference, JUCE by identifier, and `identifiers` links the two.
// `openInputPort` must come before `connectSource`, which fails without a callback. Each
// connection pairs an open input with the caller's `sourceReference`, which goes back to the
// callback with every packet from that input.
class JuceMidiSystem final : public MidiSystem, private juce::MidiInputCallback
{
public:
    ~JuceMidiSystem() override
    {
        std::lock_guard lock(connectionsMutex);
        connections.clear();
    }

    std::vector<MIDIEndpointRef> sources() override
    {
        std::vector<MIDIEndpointRef> refs;
        for (const juce::MidiDeviceInfo& device : juce::MidiInput::getAvailableDevices())
            refs.push_back(referenceOf(device));
        return refs;
    }

    // Lists the devices afresh, so an endpoint that has been unplugged gives nullopt although its
    // reference stays known.
    std::optional<MidiEndpointInfo> describe(MIDIEndpointRef endpoint) override
    {
        for (const juce::MidiDeviceInfo& device : juce::MidiInput::getAvailableDevices())
            if (referenceOf(device) == endpoint)
                return MidiEndpointInfo{.endpointName = device.name.toStdString(),
                                        .uniqueId = stableId(device.identifier.toStdString())};
        return std::nullopt;
    }

    void openInputPort(ReadCallback read, void* portContext) override
    {
        callback = read;
        context = portContext;
    }

    bool connectSource(MIDIEndpointRef endpoint, void* sourceReference) override
    {
        const auto identifier = identifiers.find(endpoint);
        // Finds only endpoints that `sources` or `describe` has already met, since those two fill
        // `identifiers`.
        if (!callback || identifier == identifiers.end()) return false;
        disconnectSource(endpoint); // a source is connected once
        auto input = juce::MidiInput::openDevice(juce::String(identifier->second), this);
        // The earlier connection is gone by now, so a failed open leaves the endpoint unconnected.
        if (!input) return false;
        std::lock_guard lock(connectionsMutex);
        juce::MidiInput* raw = input.get();
        // Stored before the input starts, so that the first message already finds its reference.
        connections[endpoint] = {std::move(input), sourceReference};
        raw->start();
        return true;
    }

    void disconnectSource(MIDIEndpointRef endpoint) override
    {
        // Takes the input out of the map under the lock but stops and destroys it after the
        // release, so a message being handled meanwhile can still take the mutex.
        std::unique_ptr<juce::MidiInput> closing;
        {
            std::lock_guard lock(connectionsMutex);
            const auto it = connections.find(endpoint);
            if (it == connections.end()) return;
            closing = std::move(it->second.input);
            connections.erase(it);
        }
        closing->stop();
    }

private:
    struct Connection
    {
        std::unique_ptr<juce::MidiInput> input;
        void* reference = nullptr;
    };

    // References are handed out in the order endpoints are first seen.
    MIDIEndpointRef referenceOf(const juce::MidiDeviceInfo& device)
    {
        const std::string identifier = device.identifier.toStdString();
        for (const auto& [ref, known] : identifiers)
            if (known == identifier) return ref;
        // Entries are never erased, so size plus one is always unused: with two known endpoints
        // the next gets 3. A device that returns under the same identifier gets its old reference
        // back.
        const MIDIEndpointRef ref = MIDIEndpointRef(identifiers.size() + 1);
        identifiers.emplace(ref, identifier);
        return ref;
    }

    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override
    {
        void* reference = nullptr;
        {
            std::lock_guard lock(connectionsMutex);
            for (const auto& [ref, connection] : connections)
                if (connection.input.get() == source) reference = connection.reference;
        }
        // A message from an input no longer in the map is dropped, and so is one whose connection
        // was made with a null reference. The lock is released before the callback runs.
        if (!reference || !callback) return;
        const MidiPacket packet{message.getTimeStamp(),
                                {message.getRawData(), size_t(message.getRawDataSize())}};
        callback(packet, context, reference);
    }

    std::map<MIDIEndpointRef, std::string> identifiers;
    std::mutex connectionsMutex;
    std::map<MIDIEndpointRef, Connection> connections;
    ReadCallback callback = nullptr;
    void* context = nullptr;
};
} // namespace

std::unique_ptr<MidiSystem> makeSystemMidi()
{
    return std::make_unique<JuceMidiSystem>();
}

} // namespace Platform
