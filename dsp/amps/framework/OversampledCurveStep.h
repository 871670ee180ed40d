#pragma once

#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"

namespace QN::ZRB::FX::VN3
{

// A static tube curve run on a block at the base rate (code 0), at 2x (code 1: half-band up into the
// scratch, the curve, half-band down) or at 4x (code 2, in the look-ahead passes, the curve read eight
// values at a time), with the half-band states of its own position in a chain. scratch holds 2n samples.
class OversampledCurveStep
{
public:
    OversampledCurveStep() { clear(); }

    void clear()
    {
        rate.clear();
        rate4.clear();
    }

    // Whether the 4x curve reads expect values past the table's ends often: then every eight are read in
    // one pass with the ends' lines beside the table; otherwise eight inside the table are, and the
    // others lane by lane.
    void setEndsOften(bool often) { endsOften = often; }

    void process(const TK::TransferCurveTable& curve, float* samples, int n, int code, float* scratch);

    // The same with a step of the base rate before the curve and one after it (float(float) each, with
    // recursions of their own), as if run over the block before and after: at 4x they run beside the
    // interpolation and the decimation, so that their recursions overlap. For a wide-vector clone.
    template <typename Before, typename After>
    [[gnu::always_inline]] void process(const TK::TransferCurveTable& curve, float* samples, int n, int code,
                                        float* scratch, Before&& before, After&& after)
    {
        if (code == 2)
        {
            rate4.process(samples, n, Read{curve, endsOften}, before, after);
            return;
        }
        for (int i = 0; i < n; ++i)
            samples[i] = before(samples[i]);
        process(curve, samples, n, code, scratch);
        for (int i = 0; i < n; ++i)
            samples[i] = after(samples[i]);
    }

    // The same with `after`, a section of the base rate, on the block after the curve: at 4x beside the
    // decimation, so that its recursion overlaps it. Its products round as a build without fused
    // multiply-adds rounds them (tickRoundingProducts), at every code.
    void process(const TK::TransferCurveTable& curve, float* samples, int n, int code, float* scratch,
                 TK::FirstOrderSection& after);

private:
    // The curve's reads for the 4x passes: eight values in one pass, four where fewer are left.
    struct Read
    {
        const TK::TransferCurveTable& curve;
        bool pastEnds;
        [[gnu::always_inline]] TK::Float4 operator()(TK::Float4 x) const { return curve.lookup(x); }
        [[gnu::always_inline]] TK::Simd::Float8 operator()(TK::Simd::Float8 x) const
        {
            return pastEnds ? curve.lookupEverywhere(x) : curve.lookup(x);
        }
    };

    OversampledBlock rate;
    TK::LookaheadOversampler4x rate4;
    bool endsOften = false;
};

} // namespace QN::ZRB::FX::VN3
