#pragma once

#include <cstdint>

// Where the controllers send MIDI to an accessory. `send` may be called on the audio thread: an
// implementation never allocates, locks or blocks.
class MidiOutput
{
public:
    virtual ~MidiOutput() = default;
    virtual void send(const uint8_t* bytes, int size) = 0;
};
