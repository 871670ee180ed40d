#pragma once

#include "dsp/blocks/audiofile/AudioFile.h"
#include "dsp/blocks/audiofile/StereoBufferPair.h"

#include <cstdint>
#include <string>

namespace LAF
{

// A file sink taking two channels. Call `prepare` with the largest count a later
// `write` uses. `close` reports whether everything reached the file, which only then
// replaces an existing one; a failed or unclosed writer leaves the old file as it was.
class AudioFileWriter : public AudioFile
{
public:
    virtual bool open(const std::string& path) = 0;
    virtual bool close() = 0;
    virtual void prepare(int frames) = 0;
    virtual bool write(StereoBufferPair pair, int count) = 0;
    virtual int64_t framesWritten() const = 0;
    virtual void setSampleRate(int rate) = 0;
    virtual int reservedFlag() const { return 1; }
    virtual void setBitsPerSample(int bits) = 0;
};

} // namespace LAF
