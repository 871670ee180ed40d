#pragma once

#include <cstdint>

namespace Platform
{

// A linear PCM stream description.
struct StreamFormat
{
    // Float, packed, non-interleaved.
    static constexpr uint32_t floatPackedNonInterleaved = 0x29;

    double sampleRate = 0.0;
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t bytesPerFrame = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;

    // 32-bit float, one buffer per channel.
    static StreamFormat floatNonInterleaved(double rate, int channels)
    {
        return {rate, floatPackedNonInterleaved, 4, 1, 4, uint32_t(channels), 32};
    }

    bool operator==(const StreamFormat&) const = default;
};

} // namespace Platform
