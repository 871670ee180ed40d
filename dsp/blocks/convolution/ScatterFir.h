#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

namespace QN::ZRB::TK
{

/** A direct FIR without latency: every input sample adds its products with all taps into a ring of
    pending output, from which each call reads (and clears) its own samples. */
class ScatterFir
{
public:
    void setMaxBlockSize(int n);
    void setTaps(const float* taps, int count);
    /** n ≤ the maximum block size; `in` and `out` distinct. */
    void process(const float* in, float* out, int n);
    void clear();

private:
    void allocateRing();

    AlignedBuffer ring;
    AlignedBuffer taps;
    int maxBlock = 0;
    int tapCount = 0;
    int ringLength = 0;
    int position = 0;
};

} // namespace QN::ZRB::TK
