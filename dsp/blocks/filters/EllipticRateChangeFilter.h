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

private:
    ChunkedStateSpace<8, 16> filter;
};

} // namespace QN::ZRB::TK
