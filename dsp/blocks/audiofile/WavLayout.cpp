#include "dsp/blocks/audiofile/WavLayout.h"

#include <cstring>

namespace LAF
{
namespace
{
constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xFFFE;

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads the first bytes of a "fmt " chunk into the layout; false for a coding we do not decode.
bool parseFormat(const uint8_t* fmt, uint32_t size, PcmLayout& layout)
{
    uint16_t tag = le16(fmt);
    if (tag == formatExtensible && size >= 26) tag = le16(fmt + 24);
    layout.channels = le16(fmt + 2);
    layout.sampleRate = int(le32(fmt + 4));
    layout.blockAlign = le16(fmt + 12);
    layout.bitsPerSample = le16(fmt + 14);
    layout.isFloat = tag == formatFloat;
    return (tag == formatPcm || layout.isFloat) && isDecodablePcm(layout);
}

} // namespace

std::optional<PcmLayout> readWavLayout(std::FILE* file, int64_t fileSize)
{
    uint8_t header[12];
    if (!readFileAt(file, 0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;

    PcmLayout layout;
    bool haveFormat = false;
    // Every step moves at least one chunk header forward, so any chunk size ends the walk.
    for (int64_t pos = 12; pos + 8 <= fileSize;)
    {
        uint8_t chunk[8];
        if (!readFileAt(file, pos, chunk, sizeof chunk)) return std::nullopt;
        const uint32_t size = le32(chunk + 4);
        pos += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            uint8_t fmt[40] = {};
            if (size < 16 || !readFileAt(file, pos, fmt, size < sizeof fmt ? size : sizeof fmt) ||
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

} // namespace LAF
