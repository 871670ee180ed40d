#include "dsp/blocks/audiofile/AiffLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LAF
{
namespace
{
uint32_t be16(const uint8_t* p)
{
    return uint32_t(p[0]) << 8 | p[1];
}
uint32_t be32(const uint8_t* p)
{
    return be16(p) << 16 | be16(p + 2);
}

// The 80-bit IEEE extended number of the sample rate; 0 for anything that is no positive finite rate.
double extended(const uint8_t* p)
{
    const int exponent = int(be16(p) & 0x7FFF) - 16383 - 63;
    const uint64_t mantissa = uint64_t(be32(p + 2)) << 32 | be32(p + 6);
    if ((p[0] & 0x80) != 0 || exponent > 64) return 0.0;
    return std::ldexp(double(mantissa), exponent);
}

bool hasTag(const uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

// Reads a "COMM" chunk into the layout (all but where the samples are); false for a coding we do not decode.
bool parseCommon(const uint8_t* comm, uint32_t size, bool compressed, PcmLayout& layout)
{
    if (size < 18 || (compressed && size < 22)) return false;
    layout.channels = int(be16(comm));
    layout.frames = int64_t(be32(comm + 2));
    layout.bitsPerSample = int(be16(comm + 6));
    const double rate = extended(comm + 8);
    layout.sampleRate = rate >= 1.0 && rate < 1e7 ? int(std::lround(rate)) : 0;
    layout.bigEndian = true;
    layout.signedBytes = true;
    if (compressed)
    {
        const uint8_t* coding = comm + 18;
        layout.isFloat = hasTag(coding, "fl32") || hasTag(coding, "FL32");
        layout.bigEndian = !hasTag(coding, "sowt");
        if (!layout.isFloat && layout.bigEndian && !hasTag(coding, "NONE") && !hasTag(coding, "twos"))
            return false;
    }
    layout.blockAlign = layout.channels * (layout.bitsPerSample / 8);
    return isDecodablePcm(layout);
}
} // namespace

std::optional<PcmLayout> readAiffLayout(std::FILE* file, int64_t fileSize)
{
    uint8_t header[12];
    if (!readFileAt(file, 0, header, sizeof header) || !hasTag(header, "FORM") ||
        (!hasTag(header + 8, "AIFF") && !hasTag(header + 8, "AIFC")))
        return std::nullopt;
    const bool compressed = hasTag(header + 8, "AIFC");

    PcmLayout layout;
    bool haveCommon = false;
    int64_t soundBytes = -1;
    // Every step moves at least one chunk header forward, so any chunk size ends the walk; the sound data
    // may come before the common chunk.
    for (int64_t pos = 12; pos + 8 <= fileSize;)
    {
        uint8_t chunk[8];
        if (!readFileAt(file, pos, chunk, sizeof chunk)) return std::nullopt;
        const uint32_t size = be32(chunk + 4);
        pos += 8;
        if (hasTag(chunk, "COMM"))
        {
            uint8_t comm[22] = {};
            if (!readFileAt(file, pos, comm, std::min<size_t>(size, sizeof comm)) ||
                !parseCommon(comm, size, compressed, layout))
                return std::nullopt;
            haveCommon = true;
        }
        else if (hasTag(chunk, "SSND"))
        {
            uint8_t offsets[8];
            if (size < 8 || !readFileAt(file, pos, offsets, sizeof offsets)) return std::nullopt;
            layout.dataOffset = pos + 8 + int64_t(be32(offsets));
            soundBytes = int64_t(size) - 8 - int64_t(be32(offsets));
        }
        // Chunks are padded to an even size.
        pos += int64_t(size) + (size & 1);
    }
    if (!haveCommon || soundBytes < 0) return std::nullopt;
    layout.frames = std::min(layout.frames, soundBytes / layout.blockAlign);
    return layout;
}

} // namespace LAF
