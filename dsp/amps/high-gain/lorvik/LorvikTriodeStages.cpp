/*
 * Loads the stored curve that the triode stages share, builds its read form from it, and zeroes
 * the stages' oversampler states.
 */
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
    for (TK::LookaheadOversampler4x& r : rates)
        r.clear();
}

} // namespace QN::ZRB::FX::VN3
