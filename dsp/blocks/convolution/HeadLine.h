#pragma once

#include "dsp/blocks/convolution/MultiSegmentedComponent.h"

namespace QN::ZRB::TK::Conv::Impl
{

/** The head of a multi-segment response, cut into partitions of B samples at transform size 2B. Every
    block is transformed once and its spectrum kept for as many blocks as the head has partitions; the sum
    of their products with the partitions is transformed back and added at the block's own position. */
class HeadLine final : public MultiSegmentedComponent
{
public:
    HeadLine(int blockSize, OutputRing& ring);

    /** Binds `count` partition spectra (not owned); the owner resets afterwards. */
    void load(const float* const* partitions, int count);
    void pushBlock(const float* block) override;
    void reset() override;

private:
    float* inputSpectrum(int index) { return inputSpectra.data() + index * stride; }

    const float* const* partitions = nullptr;
    int partitionCount = 0;
    int stride;
    int newest = 0; // the slot of the latest block's spectrum; older blocks follow it
    int ringPosition = 0;
    AlignedBuffer inputSpectra;
};

} // namespace QN::ZRB::TK::Conv::Impl
