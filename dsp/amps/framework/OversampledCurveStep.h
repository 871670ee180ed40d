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

private:
    OversampledBlock rate;
    TK::HalfbandState up4{}, down4{};
};

} // namespace QN::ZRB::FX::VN3
