/*
 * Runs the bookkeeping shared by block-based spectral stages. init sizes the buffers, setImpulse
 * fills the partition spectra, exchange trades input for output during a period, accumulate sums
 * spectral products into work, and takeResult folds the inverse-transformed work into overlap.
 * exchange advances sampleIndex but neither wraps it nor moves slotPosition, so whoever ends a
 * period must do both.
 */
#include "dsp/blocks/convolution/PartitionStage.h"

#include "dsp/blocks/convolution/SpectrumProduct.h"
#include "dsp/blocks/convolution/VectorOps.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

namespace
{
std::size_t bytes(int count)
{
    return sizeof(float) * static_cast<std::size_t>(count);
}
} // namespace

void PartitionStage::init(int taps, int partition_, int extraSlots)
{
    tapCount = taps;
    partition = partition_;
    // Rounds up: 1000 taps in partitions of 256 give 1255 / 256 = 4.
    partitionCount = (taps + partition - 1) / partition;
    slotCount = partitionCount + extraSlots;
    const int n = 2 * partition;
    stride = spectrumStride(n);
    fft = std::make_unique<RealFFT>(n);
    overlap.allocate(n);
    work.allocate(n + 2);
    spectra.allocate(partitionCount * stride);
    inputSlots.allocate(slotCount * stride);
    ready = true;
    reset();
}

void PartitionStage::setImpulse(const float* taps, int count)
{
    for (int i = 0; i < partitionCount; ++i)
    {
        // Partition 0 is stored last, so in accumulate a rising j pairs later partitions with
        // older slots and partition 0 with the newest.
        float* s = spectra.data() + (partitionCount - 1 - i) * stride;
        std::memset(s, 0, bytes(stride));
        const int first = i * partition;
        // With 600 taps and P = 256 the lengths are 256, 256, 88, then 0; a partition past the end
        // stays silent.
        const int length = std::clamp(count - first, 0, partition);
        if (length > 0) std::memcpy(s, taps + first, bytes(length));
        fft->forward(s);
    }
}

void PartitionStage::reset()
{
    sampleIndex = 0;
    slotPosition = 0;
    half = 0;
    overlap.clear();
    inputSlots.clear();
}

void PartitionStage::release()
{
    fft.reset();
    spectra.free();
    inputSlots.free();
    overlap.free();
    work.free();
    tapCount = partitionCount = slotCount = 0;
    ready = false;
}

void PartitionStage::exchange(const float* in, float* out, int count)
{
    float* slot = inputSlot(slotPosition);
    std::memcpy(slot + sampleIndex, in, bytes(count));
    // The slot may still hold an old spectrum, so its upper half is cleared in step with the
    // input.
    std::memset(slot + partition + sampleIndex, 0, bytes(count));
    std::memcpy(out, overlap.data() + half * partition + sampleIndex, bytes(count));
    sampleIndex += count;
}

void PartitionStage::takeResult()
{
    float* played = overlap.data() + half * partition;
    // The played half is free to overwrite; the other already holds the previous tail, so the new
    // head must be added.
    std::memcpy(played, work.data() + partition, bytes(partition));
    half ^= 1;
    addTo(overlap.data() + half * partition, work.data(), partition);
}

void PartitionStage::accumulate(int from, int to, int first)
{
    const int n = 2 * partition;
    for (int j = from; j < to; ++j)
    {
        const float* slot = inputSlot((j + first) % slotCount);
        // j = 0 overwrites the old sum, so a split range must start with the part containing 0.
        if (j == 0)
            spectrumMultiply(work.data(), spectrum(j), slot, n);
        else
            spectrumMultiplyAdd(work.data(), spectrum(j), slot, n);
    }
}

} // namespace QN::ZRB::TK
