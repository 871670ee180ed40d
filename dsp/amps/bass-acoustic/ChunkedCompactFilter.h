#pragma once

#include "dsp/amps/bass-acoustic/CompactStateSpaceFilter.h"
#include "dsp/blocks/filters/ChunkedSystem.h"

namespace QN::ZRB::FX::VN3
{

// A network of the tube bass preamps discretised as CompactStateSpaceFilter designs it, run in chunks
// (see TK::ChunkedStateSpace): the same states and response to float rounding, without the recursion
// that makes every sample wait on the one before. The state is kept across a design, as there: a design
// first closes the chunk under way under the system before it, so that the new one takes over from the
// next sample.
template <int N> class ChunkedCompactFilter
{
public:
    void allocateCompact() { network.allocateCompact(); }
    void releaseCompact() { network.releaseCompact(); }

    // The continuous system s becomes the discrete one at fs.
    void design(const ContinuousSystem<N>& s, float fs)
    {
        network.design(s, fs);
        chunks.design(TK::ChunkedStateSpace<N>::systemOf(network));
    }

    void resetState() { chunks.reset(); }
    bool rests() const { return chunks.rests(); }

    // in into out (may be the same buffer).
    void process(const float* in, float* out, int n) { chunks.process(in, out, n); }

private:
    CompactStateSpaceFilter<N> network; // the designer: its discrete matrices in float
    TK::ChunkedSystem<N> chunks;
};

} // namespace QN::ZRB::FX::VN3
