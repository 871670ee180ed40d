#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/convolution/OutputRing.h"
#include "dsp/blocks/fft/RealFFT.h"

namespace QN::ZRB::TK::Conv::Impl
{

/** A line of a multi-segment processor: takes blocks of B input samples and adds its results at absolute
    output positions into the shared ring. */
class MultiSegmentedComponent
{
public:
    MultiSegmentedComponent(int blockSize_, int fftSize_, OutputRing& ring_)
        : blockSize(blockSize_), fftSize(fftSize_), ring(&ring_), fft(fftSize_)
    {
    }
    virtual ~MultiSegmentedComponent() = default;

    MultiSegmentedComponent(const MultiSegmentedComponent&) = delete;
    MultiSegmentedComponent& operator=(const MultiSegmentedComponent&) = delete;

    virtual void pushBlock(const float* block) = 0;
    virtual void reset() = 0;

protected:
    int blockSize;
    int fftSize;
    OutputRing* ring;
    RealFFT fft;
    AlignedBuffer transformBuffer;
    AlignedBuffer workBuffer;
};

} // namespace QN::ZRB::TK::Conv::Impl
