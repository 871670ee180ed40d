#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/HalfbandStage.h"

namespace QN::ZRB::TK
{

// A memoryless curve at four times the rate, one input sample at a time: the half-band interpolation,
// curve and decimation of halfbandUpsample4x, the curve and halfbandDownsample4x, sample for sample,
// with the four stages held in registers. A loop that runs other recursions per sample beside it lets
// their chains overlap instead of waiting for each other block by block. A curve that also takes four
// values at once as a Float4 (lane for lane the one-value results) gets the four samples in one call.
struct HalfbandOversampler4x
{
    HalfbandStage upFirst, upSecond, downFirst, downSecond;

    HalfbandOversampler4x(const HalfbandState& up, const HalfbandState& down)
        : upFirst(up.values), upSecond(up.values + 4), downFirst(down.values), downSecond(down.values + 4)
    {
    }

    void store(HalfbandState& up, HalfbandState& down) const
    {
        upFirst.store(up.values);
        upSecond.store(up.values + 4);
        downFirst.store(down.values);
        downSecond.store(down.values + 4);
    }

    // The three parts of one sample's step, in the order a sample passes them: the four values at the
    // raised rate, the curve on them, and the one value at the base rate they give.
    [[gnu::always_inline]] Float4 raise(float x)
    {
        using Lanes = HalfbandStage::Lanes;
        const Lanes mid = upFirst.up(x);
        const Lanes early = upSecond.up(mid[0]), late = upSecond.up(mid[1]);
        return __builtin_shufflevector(early, late, 0, 1, 2, 3);
    }

    template <typename Curve> [[gnu::always_inline]] static Float4 shape(Float4 v, const Curve& curve)
    {
        if constexpr (requires { curve(Float4{}); })
            return curve(v);
        else
            return Float4{curve(v[0]), curve(v[1]), curve(v[2]), curve(v[3])};
    }

    [[gnu::always_inline]] float lower(Float4 v)
    {
        const float a = downFirst.down(__builtin_shufflevector(v, v, 0, 1));
        const float b = downFirst.down(__builtin_shufflevector(v, v, 2, 3));
        return downSecond.down(a, b);
    }

    template <typename Curve> [[gnu::always_inline]] float apply(float x, const Curve& curve)
    {
        return lower(shape(raise(x), curve));
    }
};

// Applies a memoryless curve to samples[0..n) at four times the rate (see HalfbandOversampler4x), the
// same samples as apply on each in turn. The loop runs three samples at once, each at another part of
// its step (the curve on one sample while the next is raised and the one before lowered): the parts'
// chains then overlap within one pass instead of each sample waiting for its own.
template <typename Curve>
void halfbandOversample4x(HalfbandState& up, HalfbandState& down, float* __restrict samples, int n,
                          const Curve& curve)
{
    if (n <= 0) return;
    HalfbandOversampler4x oversampler(up, down);
    using Over = HalfbandOversampler4x;
    Float4 raised = oversampler.raise(samples[0]);
    if (n > 1)
    {
        Float4 shaped = Over::shape(raised, curve);
        raised = oversampler.raise(samples[1]);
        for (int i = 0; i + 2 < n; ++i)
        {
            const Float4 next = oversampler.raise(samples[i + 2]);
            samples[i] = oversampler.lower(shaped);
            shaped = Over::shape(raised, curve);
            raised = next;
        }
        samples[n - 2] = oversampler.lower(shaped);
    }
    samples[n - 1] = oversampler.lower(Over::shape(raised, curve));
    oversampler.store(up, down);
}

} // namespace QN::ZRB::TK
