/*
 * Convolves block by block without delaying the output beyond its block. bind must come first; it
 * sizes the slots for a layout it only points to, so that layout must outlive its use.
 * processBlock adds products into present and future slots, then turns the current slot into
 * output through the ring.
 */
#include "dsp/blocks/convolution/UniformConvolutionCore.h"

#include "dsp/blocks/convolution/SpectrumProduct.h"

#include <cstring>

namespace QN::ZRB::TK
{

void UniformConvolutionCore::bind(const UniformPartitionedIR& newLayout)
{
    // The shape is kept here: the previously bound layout may already be destroyed.
    const Shape shape{newLayout.blockSize, newLayout.fftSize, newLayout.partitionCount()};
    // An equal shape keeps slots and ring, so the old response's tail plays on under the new one.
    if (layout == nullptr || shape != boundShape)
    {
        boundShape = shape;
        const int n = newLayout.fftSize;
        fft = std::make_unique<RealFFT>(n);
        // A partition's length in blocks: N = 64 and B = 16 give 48 / 16 = 3, and 5 partitions
        // then need 13 slots.
        slotStep = n / newLayout.blockSize - 1;
        slotCount = (newLayout.partitionCount() - 1) * slotStep + 1;
        slotStride = spectrumStride(n);
        slots.allocate(slotCount * slotStride);
        transformBuffer.allocate(n + 2);
        ring.resize(2 * n);
        slotPosition = 0;
    }
    layout = &newLayout;
}

void UniformConvolutionCore::processBlock(const float* in, float* out)
{
    const int n = layout->fftSize;
    const int b = layout->blockSize;
    float* x = transformBuffer.data();
    std::memcpy(x, in, sizeof(float) * static_cast<std::size_t>(b));
    // B samples with a partition of N − B yield at most N − 1 outputs, so nothing wraps around.
    std::memset(x + b, 0, sizeof(float) * static_cast<std::size_t>(n + 2 - b));
    fft->forward(x);

    int target = slotPosition;
    for (int i = 0; i < layout->partitionCount(); ++i)
    {
        spectrumMultiplyAdd(slot(target), layout->partition(i), x, n);
        target += slotStep;
        if (target >= slotCount) target -= slotCount;
    }

    float* current = slot(slotPosition);
    fft->inverse(current);
    ring.add(current, n, b);
    ring.read(out, b);
    // For the next block this is the furthest slot, so it must be empty.
    std::memset(current, 0, sizeof(float) * static_cast<std::size_t>(n + 2));
    slotPosition = slotPosition + 1 == slotCount ? 0 : slotPosition + 1;
}

void UniformConvolutionCore::reset()
{
    slots.clear();
    ring.clear();
    slotPosition = 0;
}

void UniformConvolutionCore::release()
{
    layout = nullptr;
    boundShape = {};
    fft.reset();
    slots.free();
    transformBuffer.free();
    ring.resize(0);
    slotCount = 0;
}

} // namespace QN::ZRB::TK
