/*
 * Checks PCM layouts and turns raw sample bytes into floats. decodePcmFrames walks the frames and
 * hands samples to decodeSample, which assembles the bytes in the file's order and then scales or
 * reinterprets them. The decoding repeats none of isDecodablePcm's checks, so it relies on a
 * layout that meets them.
 */
#include "dsp/blocks/audiofile/PcmLayout.h"

#include "dsp/blocks/audiofile/SampleConversion.h"
#include "dsp/blocks/audiofile/SampleRateLimits.h"

#include <cstring>

namespace LAF
{
namespace
{
// The sample's bytes as one unsigned value, most significant first whatever the file's byte order.
uint32_t rawSample(const uint8_t* p, int bytes, bool bigEndian)
{
    // Bytes 34 12 (hex) read as little-endian give 0x1234. The casts keep a high byte from being
    // shifted into an int's sign bit.
    switch (bytes)
    {
    case 1:
        return p[0];
    case 2:
        return bigEndian ? uint32_t(p[0]) << 8 | p[1] : uint32_t(p[1]) << 8 | p[0];
    case 3:
        return bigEndian ? uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]
                         : uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    default:
        return bigEndian ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                         : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

float decodeSample(const uint8_t* p, const PcmLayout& layout)
{
    const int bytes = layout.bitsPerSample / 8;
    const uint32_t raw = rawSample(p, bytes, layout.bigEndian);
    if (layout.isFloat)
    {
        float f;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
    // Unsigned bytes are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    if (bytes == 1 && !layout.signedBytes) return float(int(raw) - 128) / 128.0f;
    // Shifting the sample to the top of the word puts its sign in bit 31 and lets the integer
    // depths share one scale: 16-bit 0x4000 becomes 0x40000000, which is 0.5.
    return int32ToFloat(int32_t(raw << (32 - 8 * bytes)));
}
} // namespace

bool isDecodablePcm(const PcmLayout& layout)
{
    const int bits = layout.bitsPerSample;
    const bool depthOk = layout.isFloat ? bits == 32 : bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // The block align test rules out padded frames: 24-bit stereo must have exactly 6.
    return depthOk && layout.channels > 0 && layout.channels <= maxPcmChannels &&
           isPlausibleSampleRate(layout.sampleRate) && layout.blockAlign == layout.channels * (bits / 8);
}

bool readFileAt(std::FILE* file, int64_t offset, void* dest, size_t bytes)
{
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(dest, 1, bytes, file) == bytes;
}

void decodePcmFrames(const PcmLayout& layout, const uint8_t* source, float* left, float* right, int stride,
                     int count)
{
    // For mono, an offset of 0 decodes the same sample into both outputs.
    const int rightOffset = layout.channels > 1 ? layout.bitsPerSample / 8 : 0;
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* frame = source + int64_t(i) * layout.blockAlign;
        left[size_t(i) * size_t(stride)] = decodeSample(frame, layout);
        right[size_t(i) * size_t(stride)] = decodeSample(frame + rightOffset, layout);
    }
}

} // namespace LAF
