#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

#include <vector>

namespace QN::ZRB::TK
{

class RealFFT;

/** A response cut into partitions of `partitionLength` samples, each zero-padded to the FFT size and
    stored as a packed spectrum of N + 2 floats (one aligned block, `spectra` points into it). */
struct PartitionSpectra
{
    int fftSize = 0;
    int partitionCount = 0;
    std::vector<float*> spectra;
    AlignedBuffer storage;

    /** Lays out ceil(length / partitionLength) partitions (at least one) and transforms them. */
    void build(RealFFT& fft, const float* samples, int length, int partitionLength);
    /** Transforms new samples into the existing partitions; samples past `length` count as zeros. */
    void load(RealFFT& fft, const float* samples, int length, int partitionLength);
};

} // namespace QN::ZRB::TK
