#pragma once

#include "dsp/blocks/convolution/PartitionSpectra.h"

#include <memory>
#include <vector>

namespace QN::ZRB::TK
{

/** One segment of a multi-segment response: partitions of N/2 samples at FFT size N. */
using IRSegment = PartitionSpectra;

/** A response for block size B = 32 or 64 cut from its end backwards into segments whose partitions grow
    with their distance from the start (a segment of FFT size N starts at sample N/2 + B), and a head in
    partitions of B samples at FFT size 2B. Segments are stored farthest first. */
struct MultiSegmentIR
{
    /** FFT sizes of the segments for block size B, response length L and the number of zeros the response
        starts with, farthest first. */
    static std::vector<int> segmentSizesFor(int blockSize, int length, int leadingZeros);
    /** First response sample of a segment of FFT size N. */
    static int segmentStart(int fftSize, int blockSize) { return fftSize / 2 + blockSize; }

    MultiSegmentIR(const float* samples, int length, int blockSize);

    int blockSize;
    int irLength;
    std::vector<std::unique_ptr<IRSegment>> segments;
    int headLength = 0;
    PartitionSpectra head;
    bool headIsSilent = false; // every head sample is 0 (a response that starts late): nothing to run
};

} // namespace QN::ZRB::TK
