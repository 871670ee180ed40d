#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform
{

// A MIDI endpoint as the system names it: a reference that stays the same for
// as long as the process runs, 0 for none.
using MIDIEndpointRef = uint32_t;

// What the system tells about an endpoint.
struct MidiEndpointInfo
{
    std::string deviceName;   // the device the endpoint belongs to; may be empty
    std::string endpointName; // the endpoint's own name; may be empty
    int32_t uniqueId = 0;     // the same for the same endpoint in every run
    bool networkSession = false;
};

// A timestamped MIDI message as it arrived.
struct MidiPacket
{
    double timeSeconds;
    std::span<const uint8_t> bytes;
};

// The system's MIDI endpoints and one input port. The port's read callback
// runs on the system's MIDI thread with the reference value the source was
// connected with.
class MidiSystem
{
public:
    using ReadCallback = void (*)(const MidiPacket& packet, void* portContext, void* sourceReference);

    virtual ~MidiSystem() = default;

    virtual std::vector<MIDIEndpointRef> sources() = 0;
    // Nothing for an endpoint the system does not know (any more).
    virtual std::optional<MidiEndpointInfo> describe(MIDIEndpointRef endpoint) = 0;

    // The input port: every packet of a connected source reaches `read` with
    // `portContext` and the source's reference value.
    virtual void openInputPort(ReadCallback read, void* portContext) = 0;
    // False when the endpoint cannot be opened (gone, busy).
    virtual bool connectSource(MIDIEndpointRef endpoint, void* sourceReference) = 0;
    virtual void disconnectSource(MIDIEndpointRef endpoint) = 0;
};

// The system's MIDI over the ALSA sequencer.
std::unique_ptr<MidiSystem> makeSystemMidi();

} // namespace Platform
