/*
 * Cuts a response into equal partitions and transforms each in place, padded with zeros. build
 * fixes the count and the storage; load refills them without allocating, so the spectrum pointers
 * stay valid, and needs an earlier build.
 */
#include "dsp/blocks/convolution/PartitionSpectra.h"

#include "dsp/blocks/fft/RealFFT.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

void PartitionSpectra::build(RealFFT& fft, const float* samples, int length, int partitionLength)
{
    fftSize = fft.getSize();
    // Rounds up: 1000 samples in partitions of 512 give 2. An empty response still gets one silent
    // partition, because HeadLine multiplies partition 0 unconditionally.
    partitionCount = std::max(1, (length + partitionLength - 1) / partitionLength);
    const int stride = spectrumStride(fftSize);
    storage.allocate(stride * partitionCount);
    spectra.resize(static_cast<std::size_t>(partitionCount));
    for (int i = 0; i < partitionCount; ++i)
        spectra[static_cast<std::size_t>(i)] = storage.data() + i * stride;
    load(fft, samples, length, partitionLength);
}

void PartitionSpectra::load(RealFFT& fft, const float* samples, int length, int partitionLength)
{
    for (int i = 0; i < partitionCount; ++i)
    {
        float* spectrum = spectra[static_cast<std::size_t>(i)];
        // Clears the old spectrum on a reload and supplies the padding.
        std::memset(spectrum, 0, sizeof(float) * static_cast<std::size_t>(fftSize + 2));
        const int first = i * partitionLength;
        const int count = std::clamp(length - first, 0, partitionLength);
        if (count > 0)
            std::memcpy(spectrum, samples + first, sizeof(float) * static_cast<std::size_t>(count));
        fft.forward(spectrum);
    }
}

} // namespace QN::ZRB::TK
