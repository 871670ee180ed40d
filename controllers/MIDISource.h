#pragma once

#include "controllers/MIDIConnection.h"

// A source endpoint the engine listens to; the reference value its packets arrive with.
class MIDISource final : public MIDIConnection
{
public:
    MIDISource(CoreMIDIEngine* owner, Platform::MIDIEndpointRef endpoint, Platform::MidiSystem& system)
        : MIDIConnection(owner, endpoint, system)
    {
    }
};
