#pragma once

#include "platform/MidiSystem.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// A system with endpoints the test adds and removes, whose port the test plays packets into.
class FakeMidi final : public platform::MidiSystem
{
public:
    std::map<platform::MIDIEndpointRef, platform::MidiEndpointInfo> endpoints;
    std::map<platform::MIDIEndpointRef, void*> connected;
    ReadCallback callback = nullptr;
    void* context = nullptr;
    bool portOpen = false;

    std::vector<platform::MIDIEndpointRef> sources() override
    {
        std::vector<platform::MIDIEndpointRef> refs;
        for (const auto& [ref, info] : endpoints)
            refs.push_back(ref);
        return refs;
    }
    std::optional<platform::MidiEndpointInfo> describe(platform::MIDIEndpointRef endpoint) override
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
    bool connectSource(platform::MIDIEndpointRef endpoint, void* reference) override
    {
        connected[endpoint] = reference;
        return true;
    }
    void disconnectSource(platform::MIDIEndpointRef endpoint) override { connected.erase(endpoint); }

    void play(platform::MIDIEndpointRef endpoint, std::vector<uint8_t> bytes)
    {
        callback({0.0, bytes}, context, connected.at(endpoint));
    }
};
