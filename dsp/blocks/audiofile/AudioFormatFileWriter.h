#pragma once

#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "dsp/blocks/audiofile/AudioFileWriter.h"

#include <memory>
#include <vector>

namespace LAF
{

// Writes stereo files in the format the path's extension names (WAV, AIFF, FLAC, Ogg Vorbis, M4A) at the
// set sample rate and, for the PCM formats, bit depth (16 or 24).
class AudioFormatFileWriter : public AudioFileWriter
{
public:
    AudioFormatFileWriter() = default;
    ~AudioFormatFileWriter() override { AudioFormatFileWriter::close(); }

    // False for an extension no format serves, or when the file cannot be created.
    bool open(const std::string& path) override;
    bool close() override;
    void prepare(int frames) override;
    bool write(StereoBufferPair pair, int count) override;
    int64_t framesWritten() const override { return written; }
    void setSampleRate(int rate) override { spec.sampleRate = rate; }
    void setBitsPerSample(int bits) override { spec.bitsPerSample = bits; }

protected:
    virtual AudioFileType typeForPath(const std::string& path) const { return audioFileTypeForPath(path); }
    // One sample as a full-scale 32-bit integer.
    virtual int quantise(float x) const;
    virtual void reportUnsupported(const std::string&) const {}
    virtual void reportCreateFailure(const std::string&) const {}
    virtual void reportWriteFailure() const {}

    AudioFileSpec spec;

private:
    std::unique_ptr<AudioFileEncoder> encoder;
    std::vector<int> scratchLeft, scratchRight;
    int64_t written = -1;
};

} // namespace LAF
