/*
 * Sets the adapter's starting state, in which silence stands in for earlier input.
 */
#include "dsp/blocks/convolution/ConvolutionBlockAdapter.h"

namespace QN::ZRB::TK
{

void ConvolutionBlockAdapter::configure(int blockSize_, int extraLatency_)
{
    blockSize = blockSize_;
    extraLatency = extraLatency_;
    // A block of 64 with extra latency 1 starts full, so the core processes silence before taking
    // input.
    fill = blockSize + extraLatency - 1;
    inputBlock.allocate(std::max(blockSize, fill));
    outputBlock.allocate(blockSize);
    available = 0;
}

void ConvolutionBlockAdapter::reset()
{
    inputBlock.clear();
    fill = blockSize + extraLatency - 1;
    outputBlock.clear();
    available = 0;
}

} // namespace QN::ZRB::TK
