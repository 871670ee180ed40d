#include "dsp/blocks/audiofile/WavLayout.h"

#include "dsp/blocks/audiofile/SampleConversion.h"
#include "dsp/blocks/audiofile/SampleRateLimits.h"

#include <cstring>

namespace LAF
{
namespace
{
constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xFFFE;
// Only the first two channels are read; wider files are refused rather than buffered.
constexpr int maxChannels = 64;

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool readAt(std::FILE* file, int64_t offset, void* dest, size_t bytes)
{
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(dest, 1, bytes, file) == bytes;
}

// Reads the first bytes of a "fmt " chunk into the layout; false for a coding we do not decode.
bool parseFormat(const uint8_t* fmt, uint32_t size, WavLayout& layout)
{
    uint16_t tag = le16(fmt);
    if (tag == formatExtensible && size >= 26) tag = le16(fmt + 24);
    layout.channels = le16(fmt + 2);
    layout.sampleRate = int(le32(fmt + 4));
    layout.blockAlign = le16(fmt + 12);
    layout.bitsPerSample = le16(fmt + 14);
    layout.isFloat = tag == formatFloat;
    const int bits = layout.bitsPerSample;
    const bool intOk = tag == formatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = layout.isFloat && bits == 32;
    return (intOk || floatOk) && layout.channels > 0 && layout.channels <= maxChannels &&
           isPlausibleSampleRate(layout.sampleRate) && layout.blockAlign == layout.channels * (bits / 8);
}

float decodeSample(const uint8_t* p, int bits, bool isFloat)
{
    switch (bits)
    {
    case 8:
        return float(int(p[0]) - 128) / 128.0f;
    case 16:
        return int16ToFloat(int16_t(le16(p)));
    case 24:
        return int32ToFloat(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24));
    default:
        if (!isFloat) return int32ToFloat(int32_t(le32(p)));
        const uint32_t raw = le32(p);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
}
} // namespace

std::optional<WavLayout> readWavLayout(std::FILE* file, int64_t fileSize)
{
    uint8_t header[12];
    if (!readAt(file, 0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WavLayout layout;
    bool haveFormat = false;
    // Every step moves at least one chunk header forward, so any chunk size ends the walk.
    for (int64_t pos = 12; pos + 8 <= fileSize;)
    {
        uint8_t chunk[8];
        if (!readAt(file, pos, chunk, sizeof chunk)) return std::nullopt;
        const uint32_t size = le32(chunk + 4);
        pos += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            uint8_t fmt[40] = {};
            if (size < 16 || !readAt(file, pos, fmt, size < sizeof fmt ? size : sizeof fmt) ||
                !parseFormat(fmt, size, layout))
                return std::nullopt;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat) return std::nullopt;
            const int64_t present = fileSize - pos;
            const int64_t bytes = int64_t(size) < present ? int64_t(size) : present;
            layout.dataOffset = pos;
            layout.frames = bytes / layout.blockAlign;
            return layout;
        }
        // RIFF chunks are padded to an even size.
        pos += int64_t(size) + (size & 1);
    }
    return std::nullopt;
}

void decodeWavFrames(const WavLayout& layout, const uint8_t* source, float* left, float* right, int stride,
                     int count)
{
    const int bits = layout.bitsPerSample;
    const int rightOffset = layout.channels > 1 ? bits / 8 : 0;
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* frame = source + int64_t(i) * layout.blockAlign;
        left[size_t(i) * size_t(stride)] = decodeSample(frame, bits, layout.isFloat);
        right[size_t(i) * size_t(stride)] = decodeSample(frame + rightOffset, bits, layout.isFloat);
    }
}

} // namespace LAF
