#include "dsp/amps/framework/OversampledStageCurve.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

namespace
{
constexpr int run = 16;

// The curve on a run's 4m raised values, eight at a time, lane for lane the one-value reads.
[[gnu::always_inline]] inline void readAll(const TK::TransferCurveTable& table, float* wide, int m)
{
    int i = 0;
    for (; i + 8 <= 4 * m; i += 8)
        TK::Simd::store(wide + i, table.lookup(TK::Simd::load(wide + i)));
    for (; i < 4 * m; i += 4)
        TK::storeFloat4(wide + i, table.lookup(TK::loadFloat4(wide + i)));
}

// While oversampling, the samples go in runs of 16: a run is raised into a buffer, its values read, then
// lowered, while the next run is raised beside it. Each sample passes the same steps as one at a time,
// and the interpolator's and the decimator's recursions, which do not wait for one another, share one
// loop. Each sample from `in` passes `input` (a step of one sample) as it is raised; in may equal out.
template <typename Input>
[[gnu::always_inline]] inline void runOversampled(OversampledStageCurve& stage, const float* in, float* out,
                                                  int n, Input&& input)
{
    if (n <= 0) return;
    alignas(32) float wide[2][4 * run];
    TK::HalfbandOversampler4x oversampler(stage.up, stage.down);
    int m = std::min(run, n);
    for (int i = 0; i < m; ++i)
        TK::storeFloat4(wide[0] + 4 * i, oversampler.raise(input(in[i])));
    readAll(stage.table, wide[0], m);
    int last = 0; // the run waiting to be lowered: samples from `last`, m of them, in wide[w]
    for (int w = 0; last + m < n; w ^= 1)
    {
        const int next = last + m, count = std::min(run, n - next);
        float* raised = wide[w ^ 1];
        const float* shaped = wide[w];
        int i = 0;
        for (; i < count; ++i)
        {
            TK::storeFloat4(raised + 4 * i, oversampler.raise(input(in[next + i])));
            out[last + i] = oversampler.lower(TK::loadFloat4(shaped + 4 * i));
        }
        for (; i < m; ++i)
            out[last + i] = oversampler.lower(TK::loadFloat4(shaped + 4 * i));
        readAll(stage.table, raised, count);
        last = next;
        m = count;
    }
    const float* shaped = wide[(last / run) & 1];
    for (int i = 0; i < m; ++i)
        out[last + i] = oversampler.lower(TK::loadFloat4(shaped + 4 * i));
    oversampler.store(stage.up, stage.down);
}
} // namespace

// In their own AVX2 and FMA clones: the half-band stages' multiply-adds fuse and the curve's reads take
// fewer instructions.
VANTOR_LATENCY_BOUND void OversampledStageCurve::process(float* samples, int n, bool oversampled)
{
    if (!oversampled)
        table.process(samples, samples, n);
    else
        runOversampled(*this, samples, samples, n, [](float x) { return x; });
}

VANTOR_LATENCY_BOUND void OversampledStageCurve::process(const float* in, float* out, int n, bool oversampled,
                                                         TK::FirstOrderSection& input)
{
    if (!oversampled)
    {
        input.process(in, out, n);
        table.process(out, out, n);
        return;
    }
    TK::onSectionCopies([&](TK::FirstOrderSection& local)
                        { runOversampled(*this, in, out, n, [&local](float x) { return local.tick(x); }); },
                        input);
}

} // namespace QN::ZRB::FX::VN3
