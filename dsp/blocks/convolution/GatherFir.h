#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

namespace QN::ZRB::TK
{

/** A direct FIR without latency: each output is the dot product of the input history with the reversed
    taps. */
class GatherFir
{
public:
    void init(int count);
    void setMaxBlockSize(int n);
    /** Taps past `count` are zero. */
    void setTaps(const float* taps, int count);
    /** n ≤ the maximum block size; `in` and `out` may be the same buffer. */
    void process(const float* in, float* out, int n);
    void reset();
    void release();

    bool isReady() const { return ready; }

private:
    bool ready = false;
    int tapCount = 0;
    int maxBlock = 0;
    AlignedBuffer reversedTaps;
    AlignedBuffer history;
};

} // namespace QN::ZRB::TK
