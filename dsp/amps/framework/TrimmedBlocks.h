#pragma once

#include "dsp/blocks/units/InPieces.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// Runs an amp kernel's halves over n samples in pieces of at most maxBlock: each piece is copied from in
// to out times the input trim, then processed in place by run(samples, count). A kernel that cannot run
// yet (not ready, or no block size) writes silence.
template <typename Run>
void runInTrimmedBlocks(const float* in, float* out, int n, int maxBlock, float trim, Run run,
                        bool ready = true)
{
    if (!ready || maxBlock <= 0)
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    inPieces(n, maxBlock,
             [&](int at, int count)
             {
                 for (int t = 0; t < count; ++t)
                     out[at + t] = in[at + t] * trim;
                 run(out + at, count);
             });
}

} // namespace QN::ZRB::FX::VN3
