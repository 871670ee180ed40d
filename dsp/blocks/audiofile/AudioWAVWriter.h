#pragma once

#include "dsp/blocks/audiofile/AudioFileWriter.h"

#include <cstdio>
#include <vector>

namespace LAF
{

// Writes stereo integer PCM WAV files (16 or 24 bits) with a 44-byte header.
class AudioWAVWriter : public AudioFileWriter
{
public:
    AudioWAVWriter() = default;
    ~AudioWAVWriter() override;

    bool open(const std::string& path) override;
    bool close() override;
    void prepare(int frames) override;
    bool write(StereoBufferPair pair, int count) override;
    int64_t framesWritten() const override { return written; }
    void setSampleRate(int rate) override { sampleRate = rate; }
    void setBitsPerSample(int bits) override { bitsPerSample = bits; }

private:
    bool writeHeader();
    int bytesPerFrame() const { return bitsPerSample / 8 * 2; }

    int64_t written = -1;
    std::vector<uint8_t> scratch;
    std::FILE* file = nullptr;
    int sampleRate = 44100;
    int bitsPerSample = 16;
    bool failed = false;
};

} // namespace LAF
