#pragma once

#include "dsp/blocks/audiofile/AudioFileReader.h"
#include "dsp/blocks/audiofile/ResampledAudioStream.h"

#include <memory>
#include <vector>

namespace LAF
{

// Reads every format the decoders know (WAV, AIFF, FLAC, Ogg Vorbis, MP3, M4A) as stereo floats at the
// requested sample rate, converting from the file's own rate.
class AudioEAFReader : public AudioFileReader
{
public:
    static constexpr int fileRate = -1;

    AudioEAFReader() = default;
    ~AudioEAFReader() override = default;

    // Frames at `sampleRate`. A read that runs past the end fills the rest with zeros; a file that ends
    // before its stated length makes the read fail.
    bool read(StereoBufferPair pair, int64_t position, int count) override;
    int64_t length() const override { return frames; }
    bool open(const std::string& path) override;
    void close() override;
    void prepare(int frames) override;
    // The rate `read` delivers; before `open`, −1 asks for the file's own rate.
    int sampleRate() const override { return requestedRate == fileRate ? deliveredRate : requestedRate; }
    void setSampleRate(int rate) override { requestedRate = rate; }
    int fileSampleRate() const override { return fileRateHz; }
    int bitsPerSample() const override { return 0; }
    int formatKind() const override { return kind; }
    int64_t nonFiniteSamplesReplaced() const override
    {
        return stream != nullptr ? stream->nonFiniteSamplesReplaced() : 0;
    }

private:
    bool seekTo(int64_t target);

    int64_t frames = 0;
    int64_t position = -1;
    std::unique_ptr<ResampledAudioStream> stream;
    int preRoll = 0;
    std::vector<float> scratch;
    int requestedRate = 44100;
    int deliveredRate = 44100;
    int kind = 0;
    int fileRateHz = 44100;
};

} // namespace LAF
