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

    template <typename Curve> [[gnu::always_inline]] float apply(float x, const Curve& curve)
    {
        using Lanes = HalfbandStage::Lanes;
        const Lanes mid = upFirst.up(x);
        Lanes early = upSecond.up(mid[0]), late = upSecond.up(mid[1]);
        if constexpr (requires { curve(Float4{}); })
        {
            const Float4 shaped = curve(__builtin_shufflevector(early, late, 0, 1, 2, 3));
            early = __builtin_shufflevector(shaped, shaped, 0, 1);
            late = __builtin_shufflevector(shaped, shaped, 2, 3);
        }
        else
        {
            early = Lanes{curve(early[0]), curve(early[1])};
            late = Lanes{curve(late[0]), curve(late[1])};
        }
        const float a = downFirst.down(early);
        const float b = downFirst.down(late);
        return downSecond.down(a, b);
    }
};

// Applies a memoryless curve to samples[0..n) at four times the rate (see HalfbandOversampler4x).
template <typename Curve>
void halfbandOversample4x(HalfbandState& up, HalfbandState& down, float* __restrict samples, int n,
                          const Curve& curve)
{
    HalfbandOversampler4x oversampler(up, down);
    for (int i = 0; i < n; ++i)
        samples[i] = oversampler.apply(samples[i], curve);
    oversampler.store(up, down);
}

} // namespace QN::ZRB::TK
