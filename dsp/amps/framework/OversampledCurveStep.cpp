#include "dsp/amps/framework/OversampledCurveStep.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/SectionCopies.h"

namespace QN::ZRB::FX::VN3
{

// In its own AVX2 and FMA clone: the half-band stages' multiply-adds fuse and the curve's reads take
// fewer instructions.
VANTOR_LATENCY_BOUND void OversampledCurveStep::process(const TK::TransferCurveTable& curve, float* samples,
                                                        int n, int code, float* scratch)
{
    if (code == 2)
        rate4.process(samples, n, Read{curve, endsOften});
    else
        rate.process(samples, scratch, n, code,
                     [&curve](float* block, int count) { curve.process(block, block, count); });
}

// The section on a local copy, so that its state stays in registers through the loop.
VANTOR_LATENCY_BOUND void OversampledCurveStep::process(const TK::TransferCurveTable& curve, float* samples,
                                                        int n, int code, float* scratch,
                                                        TK::FirstOrderSection& after)
{
    TK::onSectionCopies(
        [&](TK::FirstOrderSection& section)
        {
            process(
                curve, samples, n, code, scratch, [](float x) { return x; },
                [&section](float x) { return section.tickRoundingProducts(x); });
        },
        after);
}

} // namespace QN::ZRB::FX::VN3
