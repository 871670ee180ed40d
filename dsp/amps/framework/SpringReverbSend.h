#pragma once

#include "dsp/blocks/reverb/SpringReverbStage.h"

namespace QN::ZRB::FX::VN3
{

// Feeds out[0..n) to the spring reverb and mixes its wet signal back into out at
// the level (the low-power reverb at full weight, the recorded one at half). A
// level of 0, or a reverb not ready yet, does not run the reverb at all. scratch holds n samples.
inline void addSpringReverb(TK::SpringReverbStage& reverb, float* out, float* scratch, int n, float level)
{
    if (level <= 0.0f || !reverb.isReady()) return;
    reverb.process(out, scratch, n);
    const float gain = level * (reverb.isLowPowerMode() ? 1.0f : 0.5f);
    for (int i = 0; i < n; ++i)
        out[i] += scratch[i] * gain;
}

} // namespace QN::ZRB::FX::VN3
