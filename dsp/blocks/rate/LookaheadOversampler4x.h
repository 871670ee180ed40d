#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/rate/HalfbandStage.h"

#include <algorithm>

namespace QN::ZRB::TK
{

// The 2x <-> 4x stage of the half-band pair (HalfbandStage's branches and coefficients) on two steps of
// both branches at once: lanes (branch 0, branch 1) at step t, then at t + 1. Each branch's all-pass
// y[t] = k (u[t] - y[t-1]) + u[t-1] is rewritten two steps ahead,
//   y[t] = k^2 y[t-2] + g[t] - k g[t-1],  g[t] = k u[t] + u[t-1],
// so that both steps are one vector operation and the recursion waits one multiply-add per two steps. The
// same filter to float rounding.
struct LookaheadHalfbandStage
{
    static constexpr float k0 = HalfbandStage::branch0, k1 = HalfbandStage::branch1;
    static constexpr Float4 k{k0, k1, k0, k1};
    static constexpr Float4 minusK{-k0, -k1, -k0, -k1};
    static constexpr Float4 kSquared{k0 * k0, k1 * k1, k0 * k0, k1 * k1};

    Float4 u{}, g{}, y{}; // the last two steps' inputs, input sums and outputs

    // Two steps: the branches' inputs at t and t + 1 in, their outputs out.
    [[gnu::always_inline]] Float4 step(Float4 in)
    {
        const Float4 gNow = k * in + later(u, in);
        const Float4 out = kSquared * y + (gNow + minusK * later(g, gNow));
        u = in;
        g = gNow;
        y = out;
        return out;
    }

private:
    // The later step of `older`, then the earlier of `newer`.
    static Float4 later(Float4 older, Float4 newer) { return __builtin_shufflevector(older, newer, 2, 3, 4, 5); }
};

// A memoryless curve at four times the rate over a block, as halfbandOversample4x runs it (the same
// half-band filters, to float rounding), in three passes per run of up to 64 samples: interpolation into
// a buffer, the curve on four values at a time, decimation. The 2x <-> 4x stages run two steps ahead
// (LookaheadHalfbandStage), the 1x <-> 2x stages are HalfbandStage's own. Where halfbandOversample4x
// waits on the recursions and the curve in turn, the passes keep each of them busy on its own. Every
// sample's steps are the same sums wherever a block starts. The curve takes a Float4.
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
    static constexpr float rest[4] = {};

    template <typename Curve, typename Before, typename After>
    void processRun(float* samples, int n, const Curve& curve, Before& before, After& after)
    {
        alignas(16) float wide[4 * run];
        for (int i = 0; i < n; ++i)
        {
            const HalfbandStage::Lanes mid = upFirst.up(before(samples[i]));
            storeFloat4(wide + 4 * i, upSecond.step(Float4{mid[0], mid[0], mid[1], mid[1]}));
        }
        for (int i = 0; i < 4 * n; i += 4)
            storeFloat4(wide + i, curve(loadFloat4(wide + i)));
        for (int i = 0; i < n; ++i)
        {
            // Each output: branch 0's plus branch 1's for the previous odd input, halved.
            const float lastOdd = downFirst.y[3];
            const Float4 p = downFirst.step(loadFloat4(wide + 4 * i));
            samples[i] = after(downSecond.down(0.5f * (p[0] + lastOdd), 0.5f * (p[2] + p[1])));
        }
    }

    HalfbandStage upFirst{rest}, downSecond{rest};
    LookaheadHalfbandStage upSecond, downFirst;
};

} // namespace QN::ZRB::TK
