#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/units/NonFinite.h"

#include <array>
#include <cstddef>

namespace QN::ZRB::TK
{

// A chunked linear system (ChunkedStateSpace) that keeps the system it runs, so that a new design takes
// over from the next sample with the state reached: the chunk under way is first closed under the system
// before it, as a recursion would step on from its state under new matrices. The chunks lie on an
// Align-byte boundary: at 32 their matrices' lanes (32 bytes each) do too, so that their many vector loads
// straddle no cache line, for an owner whose time those loads bound.
template <int N, int L = 16, size_t Align = alignof(ChunkedStateSpace<N, L>)> class ChunkedSystem
{
public:
    using Chunks = ChunkedStateSpace<N, L>;
    using System = typename Chunks::System;

    // The chunk under way closed under the last design, then the new one; state() is the state reached.
    void design(const System& next)
    {
        chunks.closeChunk(current);
        current = next;
        chunks.design(current);
    }

    // The chunk under way closed under the current design: state() is then the state now.
    void close() { chunks.closeChunk(current); }

    // The state where the chunk under way began: right after a design, the state reached.
    const std::array<float, N>& state() const { return chunks.chunkStart(); }
    void restart(const std::array<float, N>& s) { chunks.restart(s); }
    void reset() { chunks.reset(); }
    bool rests() const { return chunks.rests(); }
    // From rest, n samples of silence passed over (see ChunkedStateSpace::restFor).
    void restFor(int n) { chunks.restFor(n); }
    bool isFinite() const { return allFinite(chunks.chunkStart().data(), N); }

    // n samples from in into out, which may be in.
    void process(const float* in, float* out, int n) { chunks.process(in, out, n); }
    // The same for this system into out and for other into otherOut over one input (see
    // ChunkedStateSpace::processWith).
    template <int M, size_t A>
    void processWith(ChunkedSystem<M, L, A>& other, const float* in, float* out, float* otherOut, int n)
    {
        chunks.processWith(other.chunks, in, out, otherOut, n);
    }

private:
    template <int, int, size_t> friend class ChunkedSystem;

    System current{};
    alignas(Align) Chunks chunks;
};

} // namespace QN::ZRB::TK
