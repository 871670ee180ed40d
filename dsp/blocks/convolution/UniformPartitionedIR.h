#pragma once

#include "dsp/blocks/convolution/PartitionSpectra.h"
#include "dsp/blocks/fft/RealFFT.h"

namespace QN::ZRB::TK
{

/** A response in uniform partitions of P = N − B samples for block size B, each transformed at FFT size N.
    Read-only once built (`load` rewrites the spectra for a response of the same layout). */
struct UniformPartitionedIR
{
    /** FFT size for block size B and response length L. */
    static int fftSizeFor(int blockSize, int length);

    UniformPartitionedIR(const float* samples, int length, int blockSize);
    void load(const float* samples, int length);

    int blockSize;
    int fftSize;
    int irLength;
    int partitionLength() const { return fftSize - blockSize; }
    int partitionCount() const { return spectra.partitionCount; }
    const float* partition(int i) const { return spectra.spectra[static_cast<std::size_t>(i)]; }

    RealFFT fft;
    PartitionSpectra spectra;
};

} // namespace QN::ZRB::TK
