#include "dsp/amps/high-gain/lorvik/LorvikTriodeStages.h"

#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/amps/high-gain/lorvik/LorvikCurves.h"

namespace QN::ZRB::FX::VN3
{

void LorvikTriodeStages::build()
{
    loadStoredCurve(curve, LorvikCurves::triode());
    reads.build(curve);
}

void LorvikTriodeStages::clear()
{
    for (int s = 0; s < stageCount; ++s)
    {
        TK::halfbandStateInit(up[size_t(s)]);
        TK::halfbandStateInit(down[size_t(s)]);
    }
}

} // namespace QN::ZRB::FX::VN3
