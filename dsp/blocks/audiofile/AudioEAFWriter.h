#pragma once

#include "dsp/blocks/audiofile/AudioFormatFileWriter.h"

#include <vector>

namespace LAF
{

// Writes stereo WAV or M4A (AAC) files, chosen by the extension, always at 44100 Hz from 16-bit samples.
class AudioEAFWriter : public AudioFormatFileWriter
{
public:
    AudioEAFWriter();
    ~AudioEAFWriter() override = default;

    bool open(const std::string& path) override;
    void prepare(int frames) override;
    void setSampleRate(int) override {}
    void setBitsPerSample(int) override {}

protected:
    AudioFileType typeForPath(const std::string& path) const override;
    // trunc(x × 32767) limited to ±32767, as 16-bit integers.
    bool encode(AudioFileEncoder& encoder, StereoBufferPair pair, int count) override;
    void reportUnsupported(const std::string& path) const override;
    void reportCreateFailure(const std::string& path) const override;
    void reportWriteFailure() const override;

private:
    std::vector<int> scratchLeft, scratchRight;
};

} // namespace LAF
