/*
 * Stands in for the system's MIDI service with plain maps that a test edits and inspects directly.
 * Opening the port stores the engine's callback and context, and connecting a source stores the
 * reference passed with it. Playing a packet hands all of these back in a direct call on the
 * test's own thread, so its effects are visible as soon as play returns.
 */
#pragma once

#include "platform/services/MidiSystem.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// A system with endpoints the test adds and removes, whose port the test plays packets into.
class FakeMidi final : public Platform::MidiSystem
{
public:
    std::map<Platform::MIDIEndpointRef, Platform::MidiEndpointInfo> endpoints;
    std::map<Platform::MIDIEndpointRef, void*> connected;
    ReadCallback callback = nullptr;
    void* context = nullptr;
    bool portOpen = false;

    std::vector<Platform::MIDIEndpointRef> sources() override
    {
        std::vector<Platform::MIDIEndpointRef> refs;
        for (const auto& [ref, info] : endpoints)
            refs.push_back(ref);
        return refs;
    }
    std::optional<Platform::MidiEndpointInfo> describe(Platform::MIDIEndpointRef endpoint) override
    {
        const auto it = endpoints.find(endpoint);
        return it == endpoints.end() ? std::nullopt : std::optional(it->second);
    }
    void openInputPort(ReadCallback read, void* portContext) override
    {
        portOpen = true;
        callback = read;
        context = portContext;
    }
    bool connectSource(Platform::MIDIEndpointRef endpoint, void* reference) override
    {
        connected[endpoint] = reference;
        return true;
    }
    void disconnectSource(Platform::MIDIEndpointRef endpoint) override { connected.erase(endpoint); }

    void play(Platform::MIDIEndpointRef endpoint, std::vector<uint8_t> bytes)
    {
        // Needs an open port and a connected endpoint: the callback starts out null, and at throws
        // std::out_of_range for an endpoint without a connection.
        callback({0.0, bytes}, context, connected.at(endpoint));
    }
};
