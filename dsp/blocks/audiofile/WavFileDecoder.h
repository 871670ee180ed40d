#pragma once

#include "dsp/blocks/audiofile/AudioFileDecoder.h"
#include "dsp/blocks/audiofile/WavLayout.h"

#include <cstdio>
#include <vector>

namespace LAF
{

// Decodes RIFF/WAVE files with the same chunk walk and sample decoding as the WAV reader, from a stream.
// A file cut short reads as long as it really is.
class WavFileDecoder : public AudioFileDecoder
{
public:
    static std::unique_ptr<WavFileDecoder> open(const std::string& path);
    ~WavFileDecoder() override;

    double sampleRate() const override { return layout.sampleRate; }
    int64_t length() const override { return layout.frames; }
    int formatKind() const override { return 1; }
    int maxPacketFrames() const override { return 0; }
    void prepare(int maxFrames) override;
    bool seek(int64_t frame) override;
    int read(float* interleaved, int count) override;
    bool endedEarly() const override { return failed; }

private:
    WavFileDecoder(std::FILE* f, const WavLayout& l) : file(f), layout(l) {}

    std::FILE* file;
    WavLayout layout;
    std::vector<uint8_t> scratch;
    int64_t next = 0;
    bool failed = false;
};

} // namespace LAF
