/*
 * Convolves a long response segment with a fixed small step of work per pushed block. pushBlock
 * gathers input in workBuffer and walks the states; transformBuffer holds the spectrum of the
 * previous period's input while the delay line slots collect its products with the partitions.
 * Each slot is emitted once its sum is complete and then reused. A period needs at least four
 * blocks, because multiply, emit and transform take one each and the spread needs the rest.
 */
#include "dsp/blocks/convolution/SegmentedLine.h"

#include "dsp/blocks/convolution/SpectrumProduct.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK::Conv::Impl
{

namespace
{
void zero(float* p, int count)
{
    std::memset(p, 0, sizeof(float) * static_cast<std::size_t>(count));
}
} // namespace

SegmentedLine::SegmentedLine(int blockSize_, int fftSize_, OutputRing& ring_)
    : MultiSegmentedComponent(blockSize_, fftSize_, ring_), halfSize(fftSize_ / 2),
      blocksPerPeriod(halfSize / blockSize_), lastPhase(blocksPerPeriod - 1), ringPosition(blockSize_),
      slotStride(spectrumStride(fftSize_))
{
    transformBuffer.allocate(fftSize + 2);
    workBuffer.allocate(halfSize);
}

void SegmentedLine::load(const float* const* partitions_, int count)
{
    if (count != partitionCount)
    {
        delayLine.allocate(count * slotStride);
        partitionCount = count;
    }
    partitions = partitions_;
    // The first partition and the DC and Nyquist floats are done elsewhere, leaving N − 2 floats
    // for each other partition.
    const int work = (fftSize - 2) * (count - 1);
    const int spreadBlocks = blocksPerPeriod - 3;
    // Rounds up to a block's share, then to a multiple of 4, which keeps complex pairs whole. N =
    // 1024, 5 partitions and 8 blocks per period: 4088 floats over 5 blocks give 818, then 820.
    quota = work == 0 ? 0 : ((work + spreadBlocks - 1) / spreadBlocks + 3) / 4 * 4;
    slotIndex.assign(static_cast<std::size_t>(count), 0);
    slotPosition = 0;
    phase = 0;
    ringPosition = blockSize;
    state = multiplyFirst;
}

void SegmentedLine::pushBlock(const float* block)
{
    // Stored before the step runs, so the transform in the last phase sees a full period.
    std::memcpy(workBuffer.data() + phase * blockSize, block,
                sizeof(float) * static_cast<std::size_t>(blockSize));
    switch (state)
    {
    case multiplyFirst:
        multiplyFirstPartition();
        ++phase;
        state = emit;
        break;
    case emit:
        emitSlot();
        ++phase;
        state = spread;
        break;
    case spread:
        spreadWork();
        ++phase;
        if (phase == lastPhase) state = transform;
        break;
    case transform:
        transformInput();
        phase = 0;
        state = multiplyFirst;
        break;
    }
}

void SegmentedLine::multiplyFirstPartition()
{
    const float* x = transformBuffer.data();
    for (int i = 0; i < partitionCount; ++i)
    {
        // The product with partition i is due i periods from now, so it goes i slots ahead.
        const int index = (slotPosition + i) % partitionCount;
        slotIndex[static_cast<std::size_t>(i)] = index;
        float* s = slot(index);
        // DC and Nyquist are separate reals that complexMultiplyAdd would mix, so they are handled
        // here for all partitions.
        s[0] += partitions[i][0] * x[0];
        s[1] += partitions[i][1] * x[1];
    }
    // The next block emits this slot, so its product cannot be spread.
    complexMultiplyAdd(slot(slotIndex[0]) + 2, partitions[0] + 2, x + 2, fftSize - 2);
    spreadPartition = 1;
    spreadOffset = 2;
}

void SegmentedLine::emitSlot()
{
    float* s = slot(slotPosition);
    fft.inverse(s);
    ring->addAt(ringPosition, s, fftSize);
    // After the position advances, this slot becomes the furthest one and must start empty.
    zero(s, fftSize);
}

void SegmentedLine::spreadWork()
{
    const float* x = transformBuffer.data();
    int budget = quota;
    while (budget > 0 && spreadPartition < partitionCount)
    {
        // A budget may cross partitions: with a quota of 820 and N = 1024, the second block
        // finishes the last 202 floats of partition 1 and takes 618 of partition 2.
        const int count = std::min(budget, fftSize - spreadOffset);
        const int p = spreadPartition;
        complexMultiplyAdd(slot(slotIndex[static_cast<std::size_t>(p)]) + spreadOffset,
                           partitions[p] + spreadOffset, x + spreadOffset, count);
        budget -= count;
        spreadOffset += count;
        if (spreadOffset == fftSize)
        {
            ++spreadPartition;
            spreadOffset = 2;
        }
    }
}

void SegmentedLine::transformInput()
{
    float* x = transformBuffer.data();
    // Overwrites the spectrum that spreadWork reads, so the spread must be finished by now; the
    // quota ensures it.
    std::memcpy(x, workBuffer.data(), sizeof(float) * static_cast<std::size_t>(halfSize));
    zero(x + halfSize, fftSize - halfSize);
    fft.forward(x);
    slotPosition = (slotPosition + 1) % partitionCount;
    ringPosition = ring->advance(ringPosition, halfSize);
}

void SegmentedLine::reset()
{
    delayLine.clear();
    workBuffer.clear();
    transformBuffer.clear();
    slotPosition = 0;
    phase = 0;
    ringPosition = blockSize;
    state = multiplyFirst;
}

} // namespace QN::ZRB::TK::Conv::Impl
