/*
 * Builds a complete WAVE file as a byte string: the RIFF header, a format chunk and one data chunk
 * with the channels interleaved frame by frame. Sizes are worked out first from the first
 * channel's length, so no field has to be patched afterwards.
 */
#include "dsp/blocks/impulse/IrWavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QN::ZRB::TK
{
namespace
{
// Writes the low `bytes` bytes, lowest first, and drops the rest; -2 in 24 bits becomes FE FF FF.
void put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

int bytesOf(IrWavFormat format)
{
    switch (format)
    {
    case IrWavFormat::pcm16:
        return 2;
    case IrWavFormat::pcm24:
        return 3;
    default:
        return 4;
    }
}

void putSample(std::string& out, float x, IrWavFormat format)
{
    const int bytes = bytesOf(format);
    if (format == IrWavFormat::float32 || format == IrWavFormat::float32Extensible)
    {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        put(out, bits, 4);
        return;
    }
    // For 16 bits `full` is 32768: an input of -1.0 maps exactly to -32768, while 1.0 would give
    // 32768 and is clamped to 32767.
    const double full = std::ldexp(1.0, 8 * bytes - 1);
    const double scaled = std::clamp(std::round(double(x) * full), -full, full - 1.0);
    // The step through a signed integer matters: converting a negative double straight to an
    // unsigned type is undefined, whereas the integer conversion wraps to two's complement.
    put(out, static_cast<uint32_t>(static_cast<int64_t>(scaled)), bytes);
}
} // namespace

// No channel may be shorter than the first, as the samples are indexed unchecked. An empty list
// gives a header with an empty data chunk.
std::string encodeIrWav(const std::vector<std::vector<float>>& channels, uint32_t sampleRate,
                        IrWavFormat format)
{
    const auto channelCount = static_cast<uint32_t>(channels.size());
    const std::size_t frames = channels.empty() ? 0 : channels.front().size();
    const auto bytes = static_cast<uint32_t>(bytesOf(format));
    const bool extensible = format == IrWavFormat::float32Extensible;
    const bool isFloat = format == IrWavFormat::float32 || extensible;
    const uint32_t formatSize = extensible ? 40 : 16;
    const auto dataSize = static_cast<uint32_t>(frames * channelCount * bytes);

    std::string out = "RIFF";
    // Counts everything after this field, which is 36 + `dataSize` for the 16-byte format chunk.
    put(out, 4 + 8 + formatSize + 8 + dataSize, 4);
    out += "WAVEfmt ";
    put(out, formatSize, 4);
    put(out, extensible ? 0xFFFE : (isFloat ? 3 : 1), 2);
    put(out, channelCount, 2);
    put(out, sampleRate, 4);
    put(out, sampleRate * channelCount * bytes, 4);
    put(out, channelCount * bytes, 2);
    put(out, bytes * 8, 2);
    if (extensible)
    {
        // Length of the extension after this field: 2 + 4 + 16 bytes.
        put(out, 22, 2);
        put(out, bytes * 8, 2);
        put(out, 0, 4);
        static const uint8_t floatGuid[16] = {3,    0, 0, 0,    0, 0,    0x10, 0,
                                              0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        out.append(reinterpret_cast<const char*>(floatGuid), sizeof floatGuid);
    }
    out += "data";
    put(out, dataSize, 4);
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto& channel : channels)
            putSample(out, channel[i], format);
    return out;
}

} // namespace QN::ZRB::TK
