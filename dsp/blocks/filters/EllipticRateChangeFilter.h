#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"

namespace QN::ZRB::TK
{

// The eighth-order elliptic low-pass of a 2:1 rate change (designEllipticLowpass8), its four sections in
// series run as one state-space system in chunks: the cascade's filter to float rounding, without the
// recursion whose every sample waits on the one before, and with an output that does not depend on how the
// signal is split into blocks.
class EllipticRateChangeFilter
{
public:
    // Designs the filter for fs; the state is kept.
    void design(float fs);
    void reset() { filter.reset(); }
    // in may equal out.
    void process(const float* in, float* out, int n) { filter.process(in, out, n); }
    // Decimation: the outputs of process at in[phase], in[phase + 2], ... (phase 0 or 1) into out, to the
    // bit, the others not formed; returns their number.
    int decimate(const float* in, float* out, int n, int phase)
    {
        return filter.processKeepingEveryOther(in, out, n, phase);
    }
    // Interpolation: n outputs of process for the input in[0], in[1], ... at every other sample from phase
    // (0 or 1) and zero between, to the bit, from the work of the samples there.
    void interpolate(const float* in, float* out, int n, int phase)
    {
        filter.processZeroStuffed(in, out, n, phase);
    }

private:
    ChunkedStateSpace<8, 16, true> filter;
};

} // namespace QN::ZRB::TK
