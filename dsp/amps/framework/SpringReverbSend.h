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

// The send of the heads whose return runs through a network of its own: while `on` and the reverb has its
// response, sendGain times out[0..n) goes into `send`, the reverb from it into `wet`, the return network
// over `wet`, and the result is added to out. send and wet hold n samples each.
template <typename Network>
void addFilteredReverbSend(TK::SpringReverbStage& reverb, Network& returnNetwork, float* out, float* send, float* wet,
                           int n, float sendGain, bool on)
{
    if (!on || !reverb.isReady()) return;
    applyBlockGain(out, send, n, sendGain);
    reverb.process(send, wet, n);
    returnNetwork.process(wet, wet, n);
    TK::addTo(out, wet, n);
}

} // namespace QN::ZRB::FX::VN3
