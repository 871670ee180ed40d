#include "dsp/amps/framework/OversampledStageCurve.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// In its own AVX2 and FMA clone: the half-band stages' multiply-adds fuse and the curve's reads take
// fewer instructions. While oversampling, a run of up to 64 samples is raised into a buffer, its values
// read eight at a time, then lowered: each sample passes the same steps as one at a time, while each
// pass keeps its own recursion busy.
VANTOR_LATENCY_BOUND void OversampledStageCurve::process(float* samples, int n, bool oversampled)
{
    if (!oversampled)
    {
        table.process(samples, samples, n);
        return;
    }
    constexpr int run = 64;
    alignas(32) float wide[4 * run];
    TK::HalfbandOversampler4x oversampler(up, down);
    for (int done = 0; done < n; done += run)
    {
        const int m = std::min(run, n - done);
        float* x = samples + done;
        for (int i = 0; i < m; ++i)
            TK::storeFloat4(wide + 4 * i, oversampler.raise(x[i]));
        int i = 0;
        for (; i + 8 <= 4 * m; i += 8)
            TK::Simd::store(wide + i, table.lookup(TK::Simd::load(wide + i)));
        for (; i < 4 * m; i += 4)
            TK::storeFloat4(wide + i, table.lookup(TK::loadFloat4(wide + i)));
        for (int k = 0; k < m; ++k)
            x[k] = oversampler.lower(TK::loadFloat4(wide + 4 * k));
    }
    oversampler.store(up, down);
}

} // namespace QN::ZRB::FX::VN3
