#pragma once

#include <cstdint>

namespace Platform
{

// One non-interleaved channel of a render: its samples and their size in bytes.
struct AudioBuffer
{
    uint32_t channels = 1;
    uint32_t byteSize = 0;
    float* data = nullptr;
};

// The buffers one render fills; at most eight channels.
struct AudioBufferList
{
    static constexpr int maxBuffers = 8;
    int count = 0;
    AudioBuffer buffers[maxBuffers];
};

} // namespace Platform
