#include "dsp/amps/high-gain/lorvik/LorvikTriodeStages.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/amps/high-gain/lorvik/LorvikCurves.h"

namespace QN::ZRB::FX::VN3
{

void LorvikTriodeStages::build()
{
    loadStoredCurve(curve, LorvikCurves::triode());
}

void LorvikTriodeStages::clear()
{
    for (int s = 0; s < stageCount; ++s)
    {
        TK::halfbandStateInit(up[size_t(s)]);
        TK::halfbandStateInit(down[size_t(s)]);
    }
}

void LorvikTriodeStages::run(int stage, float bias, float inGain, float outGain, float* samples, int n,
                             bool oversampled, float* fast)
{
    const float rest = curve.lookup(bias);
    const auto shape = [&](float* x, int count)
    {
        for (int i = 0; i < count; ++i)
            x[i] = curve.lookup(x[i] + bias) - rest;
    };
    applyBlockGain(samples, n, inGain);
    if (oversampled)
    {
        int count = n;
        TK::halfbandUpsample4x(up[size_t(stage)], samples, fast, count);
        shape(fast, count);
        TK::halfbandDownsample4x(down[size_t(stage)], fast, samples, count);
    }
    else
        shape(samples, n);
    applyBlockGain(samples, n, outGain);
}

} // namespace QN::ZRB::FX::VN3
