/*
 * Convolves the head by overlap-add in the frequency domain. A block's spectrum goes into a ring
 * of slots, is multiplied with the partitions along with its predecessors, and a single inverse
 * transform serves the whole sum. load must come before the first pushBlock, since it binds the
 * partitions and sizes the slots.
 */
#include "dsp/blocks/convolution/HeadLine.h"

#include "dsp/blocks/convolution/SpectrumProduct.h"

#include <cstring>

namespace QN::ZRB::TK::Conv::Impl
{

HeadLine::HeadLine(int blockSize_, OutputRing& ring_)
    : MultiSegmentedComponent(blockSize_, 2 * blockSize_, ring_), stride(spectrumStride(2 * blockSize_))
{
    workBuffer.allocate(fftSize + 2);
}

void HeadLine::load(const float* const* partitions_, int count)
{
    if (count != partitionCount)
    {
        inputSpectra.allocate(count * stride);
        partitionCount = count;
    }
    partitions = partitions_;
    reset();
}

void HeadLine::pushBlock(const float* block)
{
    // Slots fill downwards so that older blocks sit at rising indexes: with 4 partitions and
    // newest = 1, the blocks 0, 1, 2 and 3 back are in slots 1, 2, 3 and 0.
    newest = newest == 0 ? partitionCount - 1 : newest - 1;
    float* x = inputSpectrum(newest);
    std::memcpy(x, block, sizeof(float) * static_cast<std::size_t>(blockSize));
    // Without the zero half, the end of the convolution would wrap round onto its start.
    std::memset(x + blockSize, 0, sizeof(float) * static_cast<std::size_t>(fftSize - blockSize));
    fft.forward(x);

    // Partition p meets the block p blocks back, whose spectrum sits p slots after the newest.
    float* sum = workBuffer.data();
    spectrumMultiply(sum, partitions[0], x, fftSize);
    for (int p = 1; p < partitionCount; ++p)
    {
        const int slot = newest + p < partitionCount ? newest + p : newest + p - partitionCount;
        spectrumMultiplyAdd(sum, partitions[p], inputSpectrum(slot), fftSize);
    }
    fft.inverse(sum);
    // All 2B values are added but the position moves by B, so the second half overlaps the next
    // block's first.
    ring->addAt(ringPosition, sum, fftSize);
    ringPosition = ring->advance(ringPosition, blockSize);
}

void HeadLine::reset()
{
    inputSpectra.clear();
    newest = 0;
    ringPosition = 0;
}

} // namespace QN::ZRB::TK::Conv::Impl
