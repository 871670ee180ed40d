#pragma once

#include "dsp/blocks/audiofile/AudioFileReader.h"
#include "dsp/blocks/audiofile/WavLayout.h"

#include <cstdio>
#include <vector>

namespace LAF
{

// Reads RIFF/WAVE files itself, from a read-only mapping of the whole file when the system
// grants one, else from the stream. Every sample coding is decoded as what it is; NaN and infinite float
// samples read as 0.
class AudioWAVReader : public AudioFileReader
{
public:
    AudioWAVReader() = default;
    ~AudioWAVReader() override;

    bool read(StereoBufferPair pair, int64_t position, int count) override;
    int64_t length() const override { return layout.frames; }
    bool open(const std::string& path) override;
    void close() override;
    void prepare(int frames) override;
    int sampleRate() const override { return layout.sampleRate; }
    void setSampleRate(int) override {}
    int fileSampleRate() const override { return 0; }
    int bitsPerSample() const override { return layout.bitsPerSample; }
    int formatKind() const override { return 1; }
    int64_t nonFiniteSamplesReplaced() const override { return nonFinite; }
    int lastReadCount() const { return lastCount; }

private:
    PcmLayout layout;
    std::FILE* file = nullptr;
    const uint8_t* mapping = nullptr;
    size_t mappingLength = 0;
    std::vector<uint8_t> scratch;
    int preparedFrames = 0;
    int lastCount = 0;
    int64_t nonFinite = 0;
};

} // namespace LAF
