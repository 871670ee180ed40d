#pragma once

#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "platform/base/ReplacementFile.h"

#include <cstdint>
#include <vector>

namespace LAF
{

// RIFF/WAVE files of one or two channels: 16- or 24-bit integer PCM with a 44-byte header, or 32-bit
// float, whose format chunk carries the extension size field (18 bytes, cbSize 0). Integer samples
// saturate at full scale.
class WavFileEncoder : public AudioFileEncoder
{
public:
    // Null for another depth or channel count, or when the file cannot be created.
    static std::unique_ptr<WavFileEncoder> create(const std::string& path, const AudioFileSpec& spec);

    bool write(const int* const* channels, int frames) override;
    bool writeFloat(const float* const* channels, int frames) override;
    bool finish() override;

private:
    explicit WavFileEncoder(const AudioFileSpec& spec);
    bool writeHeader();
    // Encodes `frames` frames with `put(channel, frame, destination)` and appends them.
    template <typename Put> bool append(int frames, Put put);
    int bytesPerFrame() const { return channels * bits / 8; }

    Platform::ReplacementFile file;
    std::vector<uint8_t> scratch;
    int channels;
    int bits;
    int sampleRate;
    uint64_t dataBytes = 0;
    bool ok = true;
};

} // namespace LAF
