#pragma once

#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

namespace QN::ZRB::FX::VN3
{

// A static tube curve run on a block at the base rate (code 0), at 2x (code 1: half-band up into the
// scratch, the curve, half-band down) or at 4x (code 2, one input sample at a time), with the half-band
// states of its own position in a chain. scratch holds 2n samples.
class OversampledCurveStep
{
public:
    OversampledCurveStep() { clear(); }

    void clear()
    {
        rate.clear();
        TK::halfbandStateInit(up4);
        TK::halfbandStateInit(down4);
    }

    void process(const TK::TransferCurveTable& curve, float* samples, int n, int code, float* scratch);

    // The 4x form (code 2) with a step of the base rate before the curve and one after it (float(float)
    // each, with recursions of their own), as if run over the block before and after: in one pass with
    // the half-band filters, their recursions overlap. For a caller that inlines it into its own clone.
    template <typename Before, typename After>
    [[gnu::always_inline]] void process4x(const TK::TransferCurveTable& curve, float* __restrict samples,
                                          int n, Before& before, After& after)
    {
        if (n <= 0) return;
        using Over = TK::HalfbandOversampler4x;
        Over oversampler(up4, down4);
        const auto read = [&curve](TK::Float4 v) { return curve.lookup(v); };
        // As halfbandOversample4x runs them: three samples at once, each at another part of its step.
        TK::Float4 raised = oversampler.raise(before(samples[0]));
        if (n > 1)
        {
            TK::Float4 shaped = Over::shape(raised, read);
            raised = oversampler.raise(before(samples[1]));
            for (int i = 0; i + 2 < n; ++i)
            {
                const TK::Float4 next = oversampler.raise(before(samples[i + 2]));
                samples[i] = after(oversampler.lower(shaped));
                shaped = Over::shape(raised, read);
                raised = next;
            }
            samples[n - 2] = after(oversampler.lower(shaped));
        }
        samples[n - 1] = after(oversampler.lower(Over::shape(raised, read)));
        oversampler.store(up4, down4);
    }

private:
    OversampledBlock rate;
    TK::HalfbandState up4{}, down4{};
};

} // namespace QN::ZRB::FX::VN3
