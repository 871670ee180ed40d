#pragma once

#include "dsp/blocks/audiofile/AudioFile.h"
#include "dsp/blocks/audiofile/AudioSource.h"

#include <cstdint>
#include <string>

namespace LAF
{

// A file source. Call `prepare` with the largest count a later `read` uses.
class AudioFileReader : public AudioSource, public AudioFile
{
public:
    int channelCount() const override { return 2; }
    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual void prepare(int frames) = 0;
    virtual int sampleRate() const = 0;
    virtual void setSampleRate(int rate) = 0;
    virtual int fileSampleRate() const = 0;
    virtual int bitsPerSample() const = 0;
    virtual int reservedValue() const { return 0; }
    virtual int formatKind() const = 0;
    // The file's samples read as NaN or infinite and delivered as 0 since `open` (a mono sample once).
    virtual int64_t nonFiniteSamplesReplaced() const = 0;
};

} // namespace LAF
