/*
 * Sorts a response into one of four kinds by length and latency flag, and builds the layout of
 * that kind alone, so the other three pointers stay null. The block size is settled before the
 * build because the layout is cut with it.
 */
#include "dsp/blocks/convolution/Convolver.h"

#include <algorithm>

namespace QN::ZRB::TK
{

namespace
{

int kindFor(int length, bool zeroLatency)
{
    const bool isLong = length >= Convolver::longResponseLength;
    // Bit 0 marks a long response and bit 1 zero latency: 8192 taps without latency give 1 + 2 =
    // 3.
    return (isLong ? 1 : 0) + (zeroLatency ? 2 : 0);
}

/** Multi-segment plans exist for blocks of 32 and 64 samples only; other sizes use the nearest plan. */
int segmentBlockSize(int blockSize)
{
    return blockSize >= 64 ? 64 : 32;
}

} // namespace

Convolver::Convolver(const float* samples, int length, bool zeroLatency, int maxBlockSize)
    : kind(kindFor(length, zeroLatency)), blockSize(std::min(maxBlockSize, length))
{
    switch (kind)
    {
    case 0:
        uniform = std::make_unique<UniformPartitionedIR>(samples, length, blockSize);
        break;
    case 1:
        // Stored back, so getBlockSize and getLatency report the plan's size: 128 becomes 64, 48
        // becomes 32.
        blockSize = segmentBlockSize(blockSize);
        multiSegment = std::make_unique<MultiSegmentIR>(samples, length, blockSize);
        break;
    case 2:
        headTailUniform = std::make_unique<HeadTailUniformIR>(samples, length, blockSize);
        break;
    default:
        blockSize = segmentBlockSize(blockSize);
        headTailMultiSegment = std::make_unique<HeadTailMultiSegmentIR>(samples, length, blockSize);
        break;
    }
}

Convolver::~Convolver() = default;

void Convolver::replaceImpulse(const float* samples, int length)
{
    if (kind == 2) headTailUniform->replace(samples, length);
}

} // namespace QN::ZRB::TK
