#pragma once

#include "platform/services/MidiSystem.h"

#include <cstdint>
#include <string>

class CoreMIDIEngine;

// One MIDI endpoint the engine has connected: its owner, the endpoint, the
// name shown for it, its unique id and whether it belongs to a network session.
class MIDIConnection
{
public:
    static constexpr size_t maxNamePart = 63; // bytes of the device and of the endpoint name

    MIDIConnection(CoreMIDIEngine* owner, Platform::MIDIEndpointRef endpoint, Platform::MidiSystem& system);
    virtual ~MIDIConnection() = default;
    MIDIConnection(const MIDIConnection&) = delete;
    MIDIConnection& operator=(const MIDIConnection&) = delete;

    CoreMIDIEngine* owner() const { return ownerEngine; }
    Platform::MIDIEndpointRef endpoint() const { return endpointRef; }
    const std::string& name() const { return displayName; }
    int32_t uniqueId() const { return id; }
    bool isNetworkSession() const { return networkSession; }

    // "device endpoint" when both names exist and differ ignoring case; else
    // whichever exists (the endpoint's when they are equal); else empty. Each
    // part is cut to maxNamePart bytes on a character boundary.
    static std::string displayNameOf(const std::string& deviceName, const std::string& endpointName);

private:
    CoreMIDIEngine* ownerEngine;
    Platform::MIDIEndpointRef endpointRef;
    std::string displayName;
    int32_t id = 0;
    bool networkSession = false;
};
