#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The "Contour" scoop: a fixed branch into one band path, summed with a second band path of the signal.
// At 0 the sum is nearly flat; at 1 it scoops 500 Hz by 10 dB and lifts 50 Hz and 20 kHz.
class ContourNetwork
{
public:
    ContourNetwork();
    void design(float contour, float fs);
    void clear();
    // In place; branch is a buffer of n samples.
    void process(float* samples, float* branch, int n);

private:
    TK::ThirdOrderSectionD fixedBranch{};
    TK::BiquadSectionD branchPath{}, directPath{};
};

} // namespace QN::ZRB::FX::VN3
