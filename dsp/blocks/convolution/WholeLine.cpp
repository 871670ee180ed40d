/*
 * Convolves each block with one bound spectrum through a zero-padded transform and overlap-adds
 * the result into the output ring; load must come before the first pushBlock.
 */
#include "dsp/blocks/convolution/WholeLine.h"

#include "dsp/blocks/convolution/SpectrumProduct.h"

#include <cstring>

namespace QN::ZRB::TK::Conv::Impl
{

WholeLine::WholeLine(int blockSize_, int fftSize_, OutputRing& ring_)
    : MultiSegmentedComponent(blockSize_, fftSize_, ring_)
{
    transformBuffer.allocate(fftSize + 2);
    workBuffer.allocate(fftSize + 2);
}

void WholeLine::load(const float* spectrum)
{
    headSpectrum = spectrum;
    ringPosition = 0;
}

void WholeLine::pushBlock(const float* block)
{
    float* x = transformBuffer.data();
    std::memcpy(x, block, sizeof(float) * static_cast<std::size_t>(blockSize));
    // The zeros leave room for the convolution's tail: 64 samples in a 256-point transform take a
    // response of up to 193 taps without wrapping.
    std::memset(x + blockSize, 0, sizeof(float) * static_cast<std::size_t>(fftSize - blockSize));
    fft.forward(x);
    float* product = workBuffer.data();
    spectrumMultiply(product, headSpectrum, x, fftSize);
    fft.inverse(product);
    ring->addAt(ringPosition, product, fftSize);
    ringPosition = ring->advance(ringPosition, blockSize);
}

} // namespace QN::ZRB::TK::Conv::Impl
