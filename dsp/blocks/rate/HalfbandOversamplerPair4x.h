#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/HalfbandStage.h"

#include <utility>

namespace QN::ZRB::TK
{

// Two signals through one memoryless curve at four times the rate, one input sample of each at a time:
// HalfbandOversampler4x on each, sample for sample, with the two signals' stages side by side in the
// lanes of one vector (A's two branches, then B's), so that both run in one instruction per operation.
// The curve takes four values at once as a Float4, as HalfbandOversampler4x's does.
struct HalfbandOversamplerPair4x
{
    WideHalfbandStage upFirst, upSecond, downFirst, downSecond;

    HalfbandOversamplerPair4x(const HalfbandState& upA, const HalfbandState& downA, const HalfbandState& upB,
                              const HalfbandState& downB)
        : upFirst(joined(upA.values, upB.values)), upSecond(joined(upA.values + 4, upB.values + 4)),
          downFirst(joined(downA.values, downB.values)),
          downSecond(joined(downA.values + 4, downB.values + 4))
    {
    }

    void store(HalfbandState& upA, HalfbandState& downA, HalfbandState& upB, HalfbandState& downB) const
    {
        split(upFirst, upA.values, upB.values);
        split(upSecond, upA.values + 4, upB.values + 4);
        split(downFirst, downA.values, downB.values);
        split(downSecond, downA.values + 4, downB.values + 4);
    }

    // One sample of each signal in, one sample of each out.
    template <typename Curve>
    [[gnu::always_inline]] std::pair<float, float> apply(float a, float b, const Curve& curve)
    {
        const Float4 mid = upFirst.once(Float4{a, a, b, b});
        const Float4 early = upSecond.once(__builtin_shufflevector(mid, mid, 0, 0, 2, 2));
        const Float4 late = upSecond.once(__builtin_shufflevector(mid, mid, 1, 1, 3, 3));
        const Float4 shapedA = curve(__builtin_shufflevector(early, late, 0, 1, 4, 5));
        const Float4 shapedB = curve(__builtin_shufflevector(early, late, 2, 3, 6, 7));
        const Float4 first = down(downFirst, __builtin_shufflevector(shapedA, shapedB, 0, 1, 4, 5));
        const Float4 second = down(downFirst, __builtin_shufflevector(shapedA, shapedB, 2, 3, 6, 7));
        const Float4 out = down(downSecond, __builtin_shufflevector(first, second, 0, 4, 2, 6));
        return {out[0], out[2]};
    }

private:
    // HalfbandStage::down on both signals' pairs: the results in lanes 0 (A) and 2 (B).
    [[gnu::always_inline]] static Float4 down(WideHalfbandStage& stage, Float4 pairs)
    {
        const Float4 last = __builtin_shufflevector(stage.y, stage.y, 1, 1, 3, 3);
        return 0.5f * (stage.once(pairs) + last);
    }

    // A stage's state in lanes 0 and 1, another's in lanes 2 and 3.
    static WideHalfbandStage joined(const float* a, const float* b)
    {
        WideHalfbandStage s(a);
        s.x = Float4{a[0], a[1], b[0], b[1]};
        s.y = Float4{a[2], a[3], b[2], b[3]};
        return s;
    }

    static void split(const WideHalfbandStage& s, float* a, float* b)
    {
        const float va[4] = {s.x[0], s.x[1], s.y[0], s.y[1]}, vb[4] = {s.x[2], s.x[3], s.y[2], s.y[3]};
        for (int k = 0; k < 4; ++k)
        {
            a[k] = va[k];
            b[k] = vb[k];
        }
    }
};

} // namespace QN::ZRB::TK
