#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/convolution/GatherFir.h"
#include "dsp/blocks/convolution/VectorOps.h"

namespace QN::ZRB::TK
{

/** Zero-latency convolution: the response's first B taps run as a direct FIR, the rest through a block
    sub-processor whose delay of B samples lines its output up with the head's. `Tail` has `bind`,
    `process` and `reset`; `Layout` is a HeadTailIR. */
template <typename Tail, typename Layout> class HeadTailProcessor
{
public:
    void setMaxBlockSize(int n)
    {
        maxBlock = n;
        headOut.allocate(n);
        head.setMaxBlockSize(n);
    }

    void bind(const Layout& layout)
    {
        if (headLength != layout.headLength)
        {
            headLength = layout.headLength;
            head.init(headLength);
        }
        head.setTaps(layout.headTaps.data(), headLength);
        tail.bind(layout.tail);
    }

    /** n ≤ the maximum block size; `in` and `out` distinct. */
    void process(const float* in, float* out, int n)
    {
        tail.process(in, out, n);
        head.process(in, headOut.data(), n);
        addTo(out, headOut.data(), n);
    }

    void reset()
    {
        head.reset();
        tail.reset();
    }

private:
    int maxBlock = 0;
    int headLength = 0;
    GatherFir head;
    Tail tail;
    AlignedBuffer headOut;
};

} // namespace QN::ZRB::TK
