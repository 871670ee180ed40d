/*
 * Writes 16-bit, 24-bit or float WAV files from separate channel arrays. Creation writes a
 * provisional header, both write methods convert and interleave through append, and finish
 * rewrites the header with the final size before committing the file. `dataBytes` counts the
 * sample bytes for that header, and `ok` latches the first failure so that later writes and the
 * commit are refused.
 */
#include "dsp/blocks/audiofile/WavFileEncoder.h"

#include "dsp/blocks/audiofile/SampleConversion.h"

#include <cstring>

namespace LAF
{
namespace
{
constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
// RIFF sizes are 32 bits; a file whose data would not fit fails instead of getting a wrapped header.
constexpr uint64_t maxRiffBytes = 0xFFFFFFFFu;

void put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

void putFloat(uint8_t* p, float x)
{
    uint32_t raw;
    std::memcpy(&raw, &x, sizeof raw);
    put32(p, raw);
}

// Keeps the upper 24 of 32 bits, low byte first: 0x12345678 is stored as 56 34 12.
void put24(uint8_t* p, int32_t fullScale)
{
    const auto v = uint32_t(fullScale);
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 24);
}
} // namespace

std::unique_ptr<WavFileEncoder> WavFileEncoder::create(const std::string& path, const AudioFileSpec& spec)
{
    const int bits = spec.bitsPerSample;
    if ((bits != 16 && bits != 24 && bits != 32) || spec.channels < 1 || spec.channels > 2) return nullptr;
    std::unique_ptr<WavFileEncoder> e(new WavFileEncoder(spec));
    // Writing the header leaves the stream at the first sample byte, where append continues.
    if (!e->file.open(path) || !e->writeHeader()) return nullptr;
    return e;
}

WavFileEncoder::WavFileEncoder(const AudioFileSpec& spec)
    : channels(spec.channels), bits(spec.bitsPerSample), sampleRate(spec.sampleRate)
{
}

// RIFF, WAVE, "fmt " (16 bytes, or 18 for float), "data", at the start of the file: first as a placeholder,
// then with the sizes once the samples are written.
bool WavFileEncoder::writeHeader()
{
    const bool isFloat = bits == 32;
    const uint32_t fmtBytes = isFloat ? 18 : 16;
    const uint32_t headerBytes = 20 + fmtBytes + 8;
    // Room for the larger float header, 20 + 18 + 8 = 46 bytes; the integer one uses 44.
    uint8_t h[46] = {};
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1000 data bytes after a 44-byte header give
    // 1036.
    put32(h + 4, uint32_t(headerBytes - 8 + dataBytes));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, fmtBytes);
    put16(h + 20, isFloat ? formatFloat : formatPcm);
    put16(h + 22, uint32_t(channels));
    put32(h + 24, uint32_t(sampleRate));
    // Bytes per second: 16-bit stereo at 44100 has 4-byte frames and gives 176400.
    put32(h + 28, uint32_t(sampleRate * bytesPerFrame()));
    put16(h + 32, uint32_t(bytesPerFrame()));
    put16(h + 34, uint32_t(bits));
    uint8_t* data = h + 20 + fmtBytes; // after cbSize = 0 for float
    std::memcpy(data, "data", 4);
    put32(data + 4, uint32_t(dataBytes));
    std::FILE* f = file.stream();
    return std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(h, 1, headerBytes, f) == headerBytes;
}

template <typename Put> bool WavFileEncoder::append(int frames, Put put)
{
    const size_t bytes = size_t(frames) * size_t(bytesPerFrame());
    // The 64 bytes held back cover the header, which counts towards the RIFF size. A negative
    // frame count is refused before its wrapped byte count is used.
    if (!ok || file.stream() == nullptr || frames < 0 || dataBytes + bytes > maxRiffBytes - 64)
        return ok = false;
    if (scratch.size() < bytes) scratch.resize(bytes);
    uint8_t* p = scratch.data();
    // Channels vary fastest, so `p` lays out the samples of one frame side by side.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c, p += bits / 8)
            put(c, i, p);
    ok = std::fwrite(scratch.data(), 1, bytes, file.stream()) == bytes;
    dataBytes += bytes;
    return ok;
}

bool WavFileEncoder::write(const int* const* in, int frames)
{
    switch (bits)
    {
    case 16:
        // Keeps the top 16 bits without rounding; the unsigned shift preserves the sign pattern,
        // so -65536 becomes 0xFFFF, which is -1.
        return append(frames, [in](int c, int i, uint8_t* p) { put16(p, uint32_t(in[c][i]) >> 16); });
    case 24:
        return append(frames, [in](int c, int i, uint8_t* p) { put24(p, in[c][i]); });
    default:
        return append(frames, [in](int c, int i, uint8_t* p) { putFloat(p, int32ToFloat(in[c][i])); });
    }
}

bool WavFileEncoder::writeFloat(const float* const* in, int frames)
{
    switch (bits)
    {
    case 16:
        return append(frames, [in](int c, int i, uint8_t* p) { put16(p, uint16_t(floatToInt16(in[c][i]))); });
    case 24:
        return append(frames, [in](int c, int i, uint8_t* p) { put24(p, floatToInt32(in[c][i])); });
    default:
        return append(frames, [in](int c, int i, uint8_t* p) { putFloat(p, in[c][i]); });
    }
}

bool WavFileEncoder::finish()
{
    if (file.stream() == nullptr) return ok;
    // The header goes last because it moves the stream back to the start, and before the commit so
    // that the committed file has its sizes.
    ok = ok && writeHeader() && file.commit();
    file.discard();
    return ok;
}

} // namespace LAF
