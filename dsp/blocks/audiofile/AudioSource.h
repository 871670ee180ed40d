#pragma once

#include "dsp/blocks/audiofile/StereoBufferPair.h"

#include <cstdint>

namespace LAF
{

// Anything that delivers two channels of float samples at any position.
class AudioSource
{
public:
    virtual ~AudioSource() = default;
    virtual bool read(StereoBufferPair pair, int64_t position, int count) = 0;
    virtual int64_t length() const = 0;
    virtual int channelCount() const = 0;
};

} // namespace LAF
