#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

namespace QN::ZRB::FX::VN3
{

// A static tube curve run on a block at the base rate (code 0), at 2x (code 1: half-band up into the
// scratch, the curve, half-band down) or at 4x (code 2), with the half-band states of its own position
// in a chain. scratch holds 2n samples.
class OversampledCurveStep
{
public:
    OversampledCurveStep() { clear(); }

    void clear()
    {
        for (TK::HalfbandState* state : {&up2, &down2, &up4, &down4})
            TK::halfbandStateInit(*state);
    }

    void process(const TK::TransferCurveTable& curve, float* samples, int n, int code, float* scratch)
    {
        if (code == 2)
            TK::halfbandOversample4x(up4, down4, samples, n, [&curve](float x) { return curve.lookup(x); });
        else if (code == 1)
        {
            int count = n;
            TK::halfbandUpsample2x(up2, samples, scratch, count);
            curve.process(scratch, scratch, count);
            TK::halfbandDownsample2x(down2, scratch, samples, count);
        }
        else
            curve.process(samples, samples, n);
    }

private:
    TK::HalfbandState up2{}, down2{}, up4{}, down4{};
};

} // namespace QN::ZRB::FX::VN3
