/*
 * Picks a transform size for a response and keeps its partition spectra. load reuses the size
 * chosen at construction.
 */
#include "dsp/blocks/convolution/UniformPartitionedIR.h"

namespace QN::ZRB::TK
{

int UniformPartitionedIR::fftSizeFor(int blockSize, int length)
{
    switch (blockSize)
    {
    case 16:
        // A larger FFT means fewer partitions: 1024 samples at N = 64 make 22 of 48, while 1025 at
        // N = 128 make 10 of 112.
        return length <= 1024 ? 64 : 128;
    case 32:
        return length <= 2048 ? 128 : 256;
    case 64:
        return length <= 512 ? 128 : 256;
    default:
        return 2 * blockSize;
    }
}

UniformPartitionedIR::UniformPartitionedIR(const float* samples, int length, int blockSize_)
    : blockSize(blockSize_), fftSize(fftSizeFor(blockSize_, length)), irLength(length), fft(fftSize)
{
    spectra.build(fft, samples, length, partitionLength());
}

void UniformPartitionedIR::load(const float* samples, int length)
{
    spectra.load(fft, samples, length, partitionLength());
}

} // namespace QN::ZRB::TK
