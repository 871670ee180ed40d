#pragma once

#include <cstdint>

// A linear PCM stream description: rate, coding flags and frame layout.
struct AudioStreamFormat
{
    double sampleRate = 0.0;
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t bytesPerFrame = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;

    bool operator==(const AudioStreamFormat&) const = default;
};
