#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/rate/HalfbandStage.h"

#include <algorithm>

namespace QN::ZRB::TK
{

// A memoryless curve at four times the rate over a block, as halfbandOversample4x runs it (the same
// half-band filters, to float rounding), in three passes per run of up to 64 samples: interpolation into
// a buffer, the curve on four values at a time (eight where it takes them), decimation
// (HalfbandDecimator4x, as halfbandDownsample4x runs it). The 2x <-> 4x stages run two steps at once
// (WideHalfbandStage::twice), the 1x <-> 2x stages HalfbandStage's sums. Where halfbandOversample4x
// waits on the recursions and the curve in turn, the passes keep each of them busy on its own. Every
// sample's steps are the same sums wherever a block starts. The curve takes a Float4, and may take a
// Simd::Float8 too (lane for lane the same values).
class LookaheadOversampler4x
{
public:
    void clear() { *this = LookaheadOversampler4x{}; }

    template <typename Curve> void process(float* samples, int n, const Curve& curve)
    {
        const auto same = [](float x) { return x; };
        process(samples, n, curve, same, same);
    }

    // The same with a step of the base rate before the curve (run beside the interpolation) and one after
    // it (beside the decimation), each a float(float) with its own recursion: as if run over the block
    // before and after, with the recursions overlapping.
    template <typename Curve, typename Before, typename After>
    void process(float* samples, int n, const Curve& curve, Before&& before, After&& after)
    {
        for (int done = 0; done < n; done += run)
            processRun(samples + done, std::min(run, n - done), curve, before, after);
    }

private:
    static constexpr int run = 64;
    static constexpr float rest[8] = {};

    // The filters run on local copies, which the stores to the samples cannot reach, so that their states
    // stay in registers from one sample to the next.
    template <typename Curve, typename Before, typename After>
    void processRun(float* samples, int n, const Curve& curve, Before& before, After& after)
    {
        alignas(16) float wide[4 * run];
        WideHalfbandStage up1 = upFirst, up2 = upSecond;
        for (int i = 0; i < n; ++i)
            storeFloat4(wide + 4 * i, up2.upTwice(up1.up(before(samples[i]))));
        upFirst = up1;
        upSecond = up2;
        int i = 0;
        if constexpr (requires { curve(Simd::Float8{}); })
            for (; i + 8 <= 4 * n; i += 8)
                Simd::store(wide + i, curve(Simd::load(wide + i)));
        for (; i < 4 * n; i += 4)
            storeFloat4(wide + i, curve(loadFloat4(wide + i)));
        // The first output reads its previous inputs from the state, the others from the buffer: taken
        // apart, the loop carries no test for the first.
        HalfbandDecimator4x down = decimator;
        samples[0] = after(down.down(wide, 0));
        for (int i = 1; i < n; ++i)
            samples[i] = after(down.down(wide, i));
        decimator = down;
    }

    WideHalfbandStage upFirst{rest}, upSecond{rest};
    HalfbandDecimator4x decimator{rest};
};

} // namespace QN::ZRB::TK
