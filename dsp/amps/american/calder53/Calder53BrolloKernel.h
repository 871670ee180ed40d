#pragma once

#include "dsp/amps/american/calder53/Calder53BrolloPowerStage.h"
#include "dsp/amps/american/calder53/Calder53BrolloStage.h"
#include "dsp/amps/american/calder57/Calder57AmpKernel.h"
#include "dsp/blocks/filters/ChunkedSystem.h"

namespace QN::ZRB::FX::VN3
{

// The small two-knob '53 amp: the preamp stage (gain curve, Volume and Tone network) and the push-pull
// power stage solved per sample, with the Version switch: "New" (0) adds a two-band peaking EQ after the
// power stage (after the output trim, which it commutes with), both positions pick their own
// power-stage components. The power half runs at the base rate or 2x by the oversampling setting; the
// preamp's curve at up to 4x.
class Calder53BrolloKernel
    : public Calder57AmpKernel<Calder53BrolloKernel, Calder53BrolloStage, Calder53BrolloPowerStage>
{
public:
    Calder53BrolloKernel();

    void setVolume(float value) { preamp.setVolume(value); }
    void setTone(float value) { preamp.setTone(value); }
    // Non-zero selects "Worn Out", zero "New".
    void setVersion(float value);

private:
    friend AmpKernelFrame;

    // The EQ designed at the rate with both halves, and cleared with them.
    void designStages();
    // The preamp network and the EQ cleared, the power stage at the Version's operating point.
    void clearState();
    void processPowerAmp(float* samples, int n);

    int version = 1;
    // The two peaks in series as one system of four states, run in chunks: no sample waits on the last.
    TK::ChunkedSystem<4> peaks;
};

} // namespace QN::ZRB::FX::VN3
