#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

#include <cstring>

namespace QN::ZRB::TK
{

/** A zero-latency response layout: the first B taps kept as a direct head, the samples after them as a
    partitioned tail (`Tail` is UniformPartitionedIR or MultiSegmentIR) built with block size B. */
template <typename Tail> struct HeadTailIR
{
    HeadTailIR(const float* samples, int length, int blockSize)
        : headLength(blockSize), irLength(length), headTaps(blockSize),
          tail(samples + blockSize, length - blockSize, blockSize)
    {
        copyHead(samples);
    }

    /** New taps for the same layout: the head copied, the tail's spectra recomputed. */
    void replace(const float* samples, int length)
    {
        copyHead(samples);
        tail.load(samples + headLength, length - headLength);
    }

    int headLength;
    int irLength;
    AlignedBuffer headTaps;
    Tail tail;

private:
    void copyHead(const float* samples)
    {
        std::memcpy(headTaps.data(), samples, sizeof(float) * static_cast<std::size_t>(headLength));
    }
};

} // namespace QN::ZRB::TK
