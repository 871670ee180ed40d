#pragma once

#include "dsp/blocks/audiofile/StereoBufferPair.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace LAF
{

// Where the samples of a RIFF/WAVE file are and how they are coded.
struct WavLayout
{
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    int64_t dataOffset = 0;
    // Whole frames present in the file: a "data" size beyond the end of the file is cut to what is there.
    int64_t frames = 0;
};

// Walks the chunks of `file` (of `fileSize` bytes). Accepts integer PCM of 8, 16, 24 or 32 bits and
// 32-bit float, up to 64 channels, with a consistent block align; anything else is refused.
std::optional<WavLayout> readWavLayout(std::FILE* file, int64_t fileSize);

// Decodes `count` frames at `source`: channel 0 to `left`, channel 1 (or 0 for mono) to `right`, each
// output advancing by `stride` floats per frame.
void decodeWavFrames(const WavLayout& layout, const uint8_t* source, float* left, float* right, int stride,
                     int count);

} // namespace LAF
