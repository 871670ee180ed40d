#include "dsp/amps/framework/OversampledStageCurve.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

namespace QN::ZRB::FX::VN3
{

// In its own AVX2 and FMA clone: the half-band stages' multiply-adds fuse and the curve's reads take
// fewer instructions.
VANTOR_LATENCY_BOUND void OversampledStageCurve::process(float* samples, int n, bool oversampled)
{
    if (oversampled)
        TK::halfbandOversample4x(up, down, samples, n, FourLaneReads{table});
    else
        table.process(samples, samples, n);
}

} // namespace QN::ZRB::FX::VN3
