#pragma once

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// Runs an amp kernel's halves over n samples in pieces of at most maxBlock: each piece is copied from in
// to out times the input trim, then processed in place by run(samples, count).
template <typename Run>
void runInTrimmedBlocks(const float* in, float* out, int n, int maxBlock, float trim, Run run)
{
    for (int at = 0; at < n; at += maxBlock)
    {
        const int count = std::min(maxBlock, n - at);
        for (int t = 0; t < count; ++t)
            out[at + t] = in[at + t] * trim;
        run(out + at, count);
    }
}

} // namespace QN::ZRB::FX::VN3
