#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/units/NonFinite.h"

namespace QN::ZRB::FX::VN3
{

// A discretised single-input linear network of N states run in chunks, so that no sample waits on the
// one before.
template <int N> class ChunkedNetwork
{
public:
    using Network = TK::LinearStateSpaceFilter<N, double>;
    using Run = TK::ChunkedStateSpace<N>;

    // The run of the discretised network; the state reached so far carries over (the new matrices step
    // on from it, as the network's own recursion would).
    void design(Network& network)
    {
        run.closeChunk(system);
        system = Run::systemOf(network);
        run.design(system);
    }

    void reset() { run.reset(); }

    // Whether the state where the chunk under way began is finite.
    bool isFinite() const { return TK::allFinite(run.chunkStart().data(), N); }

    // n samples from in into out, which may be in.
    void process(const float* in, float* out, int n) { run.process(in, out, n); }

private:
    typename Run::System system;
    Run run;
};

} // namespace QN::ZRB::FX::VN3
