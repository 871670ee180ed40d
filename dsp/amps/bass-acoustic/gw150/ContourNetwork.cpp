/*
 * Splits the signal into a branch and a direct path and adds them back together in place, with the
 * knob moving the high end from one path to the other.
 */
#include "dsp/amps/bass-acoustic/gw150/ContourNetwork.h"

#include "dsp/amps/bass-acoustic/gw150/AnalogSectionMap.h"
#include "dsp/blocks/convolution/VectorOps.h"

namespace QN::ZRB::FX::VN3
{

ContourNetwork::ContourNetwork()
{
    fixedBranch.init();
    branchPath.init();
    directPath.init();
}

void ContourNetwork::design(float contour, float fs)
{
    const double a = contour;
    mapAnalog<3>(fixedBranch, {-2200000, -542.08, -0.19677503, 0},
                 {342000, 1841.7036, 0.052853614, 1.1098112e-7}, fs);
    // At a = 1 this path tends to unity at high frequencies and the direct path to 0; at a = 0 it
    // tends to 0 and the direct path to -1.
    mapAnalog<2>(branchPath, {0, 0.02632, 8.6856e-4 * a}, {1, 0.24412, 8.6856e-4}, fs);
    mapAnalog<2>(directPath, {0, -0.1848 - 0.033 * (1 - a), -8.6856e-4 * (1 - a)}, {1, 0.24412, 8.6856e-4},
                 fs);
}

void ContourNetwork::clear()
{
    fixedBranch.clearState();
    branchPath.clearState();
    directPath.clearState();
}

void ContourNetwork::process(float* samples, float* branch, int n)
{
    // The branch is taken first, because the direct path overwrites samples.
    fixedBranch.process(samples, branch, n);
    branchPath.process(branch, branch, n);
    directPath.process(samples, samples, n);
    TK::addTo(samples, branch, n);
}

} // namespace QN::ZRB::FX::VN3
