#pragma once

#include <cstdint>
#include <istream>

namespace QN::ZRB::TK
{

// Reads one channel of RIFF/WAVE data as float samples: integer PCM of 16, 24 or 32 bits and 32-bit float,
// in the plain and the extensible format header. The stream is not owned.
class IrWavReader
{
public:
    // Parses the header and positions the stream at the first frame. Fails on anything that is not a
    // complete file of a supported format: no "fmt " or "data" chunk, another sample format, a sample rate
    // or channel count of 0, or a "data" chunk that claims more bytes than the stream holds.
    bool open(std::istream& stream);

    int64_t seekFrame(int64_t frame);

    float sampleRate() const { return static_cast<float>(rate); }
    int channelCount() const { return channels; }
    int32_t frameCount() const { return frames; }

    // Reads `count` frames from the current position into `destination` (one channel's samples) and returns
    // the frames read; frames past the end of the data are 0. A channel outside the file reads nothing.
    int32_t readChannel(int channel, float* destination, int32_t count);

    // Why the last `open` failed (a short text), or empty after a successful one.
    const char* failure() const { return failureText; }

private:
    bool fail(const char* why);
    bool readFormat(uint32_t chunkSize);
    bool formatSupported() const;

    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extensionSize = 0;
    uint16_t validBits = 0;
    uint32_t channelMask = 0;
    uint8_t subFormat[16] = {};

    std::istream* source = nullptr;
    int64_t bytePosition = 0;
    int64_t dataStart = 0;
    int64_t dataEnd = 0;
    int32_t bytesPerSample = 0;
    int32_t frames = 0;
    uint32_t formatChunkSize = 0;
    const char* failureText = "";
};

} // namespace QN::ZRB::TK
