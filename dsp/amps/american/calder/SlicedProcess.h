#pragma once

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// Runs a kernel's block over in[0..n) in slices of at most maxBlock samples: each slice is copied to out
// scaled by the input gain and processed in place there. A kernel that cannot run yet (ready false or
// no block size) writes silence.
template <typename Process>
void processInSlices(const float* in, float* out, int n, int maxBlock, bool ready, float inputGain,
                     Process&& process)
{
    if (!ready || maxBlock <= 0)
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    for (int at = 0; at < n; at += maxBlock)
    {
        const int count = std::min(maxBlock, n - at);
        for (int t = 0; t < count; ++t)
            out[at + t] = in[at + t] * inputGain;
        process(out + at, count);
    }
}

} // namespace QN::ZRB::FX::VN3
