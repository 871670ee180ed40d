#pragma once

#include "dsp/blocks/convolution/MultiSegmentedComponent.h"

#include <vector>

namespace QN::ZRB::TK::Conv::Impl
{

/** One segment of a multi-segment response, partitions of P = N/2 samples. Input is gathered over a
    period of K = P/B blocks and transformed once; the spectral multiply-accumulate of all partitions but
    the first is spread over the blocks of the next period, so every block costs about the same. Per
    period the blocks run: multiply the first partition, emit (inverse transform into the ring), spread,
    …, transform the gathered input. */
class SegmentedLine final : public MultiSegmentedComponent
{
public:
    SegmentedLine(int blockSize, int fftSize, OutputRing& ring);

    /** Binds `count` partition spectra (not owned); the owner resets afterwards. */
    void load(const float* const* partitions, int count);
    void pushBlock(const float* block) override;
    void reset() override;

    /** Floats of spread work per block. */
    int getQuota() const { return quota; }

private:
    enum State
    {
        multiplyFirst = 0,
        emit = 1,
        transform = 3,
        spread = 4,
    };

    float* slot(int index) { return delayLine.data() + index * slotStride; }
    void multiplyFirstPartition();
    void emitSlot();
    void spreadWork();
    void transformInput();

    int halfSize;
    int blocksPerPeriod;
    int partitionCount = 0;
    std::vector<int> slotIndex;
    int quota = 0;
    int spreadPartition = 0;
    int spreadOffset = 0;
    const float* const* partitions = nullptr;
    int slotPosition = 0;
    int lastPhase;
    int phase = 0;
    int ringPosition;
    State state = multiplyFirst;
    AlignedBuffer delayLine;
    int slotStride;
};

} // namespace QN::ZRB::TK::Conv::Impl
