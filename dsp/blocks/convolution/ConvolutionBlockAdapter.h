#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

/** Lets a core that works on whole blocks of B samples (`processBlock (in, out)`) serve calls of any
    length: input is collected into blocks and the core's output delivered B samples late. */
class ConvolutionBlockAdapter
{
public:
    void configure(int blockSize, int extraLatency);
    /** Silences the collected input and the pending output (the core is reset by its owner). */
    void reset();

    int getBlockSize() const { return blockSize; }

    template <typename Core> void process(Core& core, const float* in, float* out, int n)
    {
        int taken = 0;
        int given = 0;
        while (taken < n)
        {
            const int count = std::min(n - taken, blockSize - fill);
            copy(inputBlock.data() + fill, in + taken, count);
            fill += count;
            deliver(out, given, n);
            if (fill == blockSize)
            {
                core.processBlock(inputBlock.data(), outputBlock.data());
                fill = 0;
                available = blockSize;
                deliver(out, given, n);
            }
            taken += count;
        }
    }

private:
    static void copy(float* dst, const float* src, int count)
    {
        std::memcpy(dst, src, sizeof(float) * static_cast<std::size_t>(count));
    }
    /** Hands out as much of the pending output as the call still needs. */
    void deliver(float* out, int& given, int n)
    {
        const int m = std::min(n - given, available);
        copy(out + given, outputBlock.data() + blockSize - available, m);
        available -= m;
        given += m;
    }

    int blockSize = 0;
    int extraLatency = 1;
    AlignedBuffer inputBlock;
    AlignedBuffer outputBlock;
    int fill = 0;
    int available = 0;
};

/** A block core behind its adapter: the kind-0 and kind-1 sub-processors and the tails of the
    zero-latency ones. `Layout` has a `blockSize`; the core has `bind`, `processBlock` and `reset`. */
template <typename Core, typename Layout> class BlockConvolution
{
public:
    void bind(const Layout& layout)
    {
        if (layout.blockSize != adapter.getBlockSize()) adapter.configure(layout.blockSize, 1);
        core.bind(layout);
    }
    void process(const float* in, float* out, int n) { adapter.process(core, in, out, n); }
    void reset()
    {
        adapter.reset();
        core.reset();
    }

private:
    Core core;
    ConvolutionBlockAdapter adapter;
};

} // namespace QN::ZRB::TK
