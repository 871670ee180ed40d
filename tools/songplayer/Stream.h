#pragma once

#include "dsp/blocks/audiofile/StereoBufferPair.h"

#include <cstdint>

namespace QN::ZRB::TK::Stream
{

struct Format
{
    int64_t length = -1; // -1: endless
    int channels = 2;
    int sampleRate = 44100;
};

// A source of stereo frames read block by block.
class In
{
public:
    virtual ~In() = default;
    virtual Format format() const = 0;
    virtual int status() const = 0;
    virtual void readFrames(LAF::StereoBufferPair out, int n) = 0;
};

} // namespace QN::ZRB::TK::Stream
