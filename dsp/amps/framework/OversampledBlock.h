#pragma once

#include "dsp/blocks/rate/Halfband.h"

#include <initializer_list>

namespace QN::ZRB::FX::VN3
{

// Runs a block's processing at the base rate (code 0), at 2x (code 1) or at 4x (code 2): half-band up
// into `fast` (2n or 4n samples), run(fast, count) there, half-band down into the samples; at the base
// rate run(samples, n) in place. The half-band states are those of its own position in a chain.
class OversampledBlock
{
public:
    OversampledBlock() { clear(); }

    void clear()
    {
        for (TK::HalfbandState* state : {&up2, &down2, &up4, &down4})
            TK::halfbandStateInit(*state);
    }

    template <typename Run> void process(float* samples, float* fast, int n, int code, Run run)
    {
        if (code == 0)
        {
            run(samples, n);
            return;
        }
        int count = n;
        if (code == 2)
            TK::halfbandUpsample4x(up4, samples, fast, count);
        else
            TK::halfbandUpsample2x(up2, samples, fast, count);
        run(fast, count);
        if (code == 2)
            TK::halfbandDownsample4x(down4, fast, samples, count);
        else
            TK::halfbandDownsample2x(down2, fast, samples, count);
    }

private:
    TK::HalfbandState up2{}, down2{}, up4{}, down4{};
};

} // namespace QN::ZRB::FX::VN3
