/*
 * Writes stereo integer PCM behind a 44-byte RIFF header. `open` writes the header with a data
 * size of 0 to reserve its place, `write` appends blocks converted in the scratch that `prepare`
 * sized, and `close` writes the header again with the final size. A failed block is remembered
 * until the next `open`.
 */
#include "dsp/blocks/audiofile/AudioWAVWriter.h"

#include "dsp/blocks/audiofile/SampleConversion.h"

#include <cstring>

namespace LAF
{
namespace
{
void put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    // The low half goes first, so both halves come out in little-endian order.
    put16(p, v);
    put16(p + 2, v >> 16);
}

// Writes one sample and returns the position after it.
uint8_t* putSample(uint8_t* p, float x, int bits)
{
    if (bits == 16)
    {
        put16(p, uint16_t(floatToInt16(x)));
        return p + 2;
    }
    // Keeps the top 24 bits, low byte first: 0x12345678 is stored as 56 34 12.
    const auto v = uint32_t(floatToInt32(x));
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 24);
    return p + 3;
}
} // namespace

AudioWAVWriter::~AudioWAVWriter()
{
    close();
}

bool AudioWAVWriter::writeHeader()
{
    const auto dataSize = uint32_t(written * bytesPerFrame());
    uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8-byte preamble, so 36 header bytes remain: 1000 frames of
    // 4 bytes give 4036.
    put32(h + 4, dataSize + 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, 2);
    put32(h + 24, uint32_t(sampleRate));
    // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
    put32(h + 28, uint32_t(sampleRate * bytesPerFrame()));
    put16(h + 32, uint32_t(bytesPerFrame()));
    put16(h + 34, uint32_t(bitsPerSample));
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataSize);
    // This leaves the stream at byte 44, which is where the first `write` after `open` puts its
    // samples.
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file) == sizeof h;
}

bool AudioWAVWriter::open(const std::string& path)
{
    close();
    written = 0;
    failed = false;
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    if (!writeHeader())
    {
        close();
        return false;
    }
    return true;
}

bool AudioWAVWriter::close()
{
    if (file == nullptr) return true;
    // After a failed block the header is not rewritten, and the result is false.
    bool ok = !failed && writeHeader() && std::fseek(file, 0, SEEK_END) == 0;
    // `fclose` stands on the left so that it runs even when `ok` is already false; it also flushes
    // buffered data, so its failure counts.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
}

void AudioWAVWriter::prepare(int frames)
{
    const size_t bytes = size_t(frames) * size_t(bytesPerFrame());
    if (scratch.size() < bytes) scratch.resize(bytes);
}

bool AudioWAVWriter::write(StereoBufferPair pair, int count)
{
    const size_t bytes = size_t(count) * size_t(bytesPerFrame());
    // Blocks larger than the prepared scratch are refused before anything is written, and this
    // does not mark the file as failed.
    if (file == nullptr || bytes > scratch.size()) return false;
    uint8_t* p = scratch.data();
    for (int i = 0; i < count; ++i)
    {
        p = putSample(p, pair.left[i], bitsPerSample);
        p = putSample(p, pair.right[i], bitsPerSample);
    }
    const bool ok = std::fwrite(scratch.data(), 1, bytes, file) == bytes;
    // Stays set even if later blocks succeed, because the file then lacks part of its samples.
    failed = failed || !ok;
    if (ok) written += count;
    return ok;
}

} // namespace LAF
