#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace LAF
{

// Where the samples of an uncompressed audio file are and how they are coded.
struct PcmLayout
{
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    bool bigEndian = false;
    // 8-bit samples are signed (AIFF) rather than offset by 128 (WAV).
    bool signedBytes = false;
    int64_t dataOffset = 0;
    int64_t frames = 0;
};

// Only the first two channels are read; wider files are refused rather than buffered.
constexpr int maxPcmChannels = 64;

// Integer PCM of 8, 16, 24 or 32 bits or 32-bit float, up to `maxPcmChannels`, with the block align the
// channels and depth give.
bool isDecodablePcm(const PcmLayout& layout);

// Reads `bytes` bytes at `offset` of the file whose layout is being read; false when they are not all there.
bool readFileAt(std::FILE* file, int64_t offset, void* dest, size_t bytes);

// Decodes `count` frames at `source`: channel 0 to `left`, channel 1 (or 0 for mono) to `right`, each
// output advancing by `stride` floats per frame.
void decodePcmFrames(const PcmLayout& layout, const uint8_t* source, float* left, float* right, int stride,
                     int count);

} // namespace LAF
