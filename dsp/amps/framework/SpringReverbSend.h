#pragma once

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

namespace QN::ZRB::FX::VN3
{

// The reverb send of an amp: above level 0 the reverb runs from out[0..n) into scratch, which is scaled by
// the level and added to out. At level 0, or before the reverb has its response, it neither runs nor is
// cleared, so its tail resumes where it stopped. scratch holds n samples.
inline void addReverbSend(TK::SpringReverbStage& reverb, float* out, float* scratch, int n, float level)
{
    if (level <= 0.0f || !reverb.isReady()) return;
    reverb.process(out, scratch, n);
    applyBlockGain(scratch, n, level);
    TK::addTo(out, scratch, n);
}

// The send of the stage-built amps: the low-power reverb at full weight, the recorded one at half.
inline void addSpringReverb(TK::SpringReverbStage& reverb, float* out, float* scratch, int n, float level)
{
    addReverbSend(reverb, out, scratch, n, level * (reverb.isLowPowerMode() ? 1.0f : 0.5f));
}

} // namespace QN::ZRB::FX::VN3
