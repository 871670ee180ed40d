#pragma once

#include "dsp/blocks/audiofile/AudioFileEncoder.h"
#include "dsp/blocks/audiofile/AudioFileWriter.h"

#include <memory>

namespace LAF
{

// Writes stereo files in the format the path's extension names (WAV, AIFF, FLAC, Ogg Vorbis, M4A) at the
// set sample rate and, for the PCM formats, bit depth (16, 24; 32 gives float WAV). The file replaces an
// existing one at `close`; until then, and for good when anything failed, the old file stays as it was.
class AudioFormatFileWriter : public AudioFileWriter
{
public:
    AudioFormatFileWriter() = default;
    ~AudioFormatFileWriter() override = default;

    // False for an extension no format serves, or when the file cannot be created. A file still open is
    // abandoned.
    bool open(const std::string& path) override;
    bool close() override;
    // Abandons the file being written, leaving the path as it was before `open`.
    void discard() { encoder.reset(); }
    void prepare(int) override {}
    bool write(StereoBufferPair pair, int count) override;
    int64_t framesWritten() const override { return written; }
    void setSampleRate(int rate) override { spec.sampleRate = rate; }
    void setBitsPerSample(int bits) override { spec.bitsPerSample = bits; }

protected:
    virtual AudioFileType typeForPath(const std::string& path) const { return audioFileTypeForPath(path); }
    // Hands one block to the encoder; by default the floats as they are.
    virtual bool encode(AudioFileEncoder& encoder, StereoBufferPair pair, int count);
    virtual void reportUnsupported(const std::string&) const {}
    virtual void reportCreateFailure(const std::string&) const {}
    virtual void reportWriteFailure() const {}

    AudioFileSpec spec;

private:
    std::unique_ptr<AudioFileEncoder> encoder;
    int64_t written = -1;
};

} // namespace LAF
