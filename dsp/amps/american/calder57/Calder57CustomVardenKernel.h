#pragma once

#include "dsp/amps/american/calder57/Calder57AmpKernel.h"
#include "dsp/amps/american/calder57/Calder57VardenInputStage.h"
#include "dsp/amps/american/calder57/Calder57VardenPowerStage.h"

namespace QN::ZRB::FX::VN3
{

// The two-input '57 amplifier: the input stage (first triode, the Instrument and Microphone volume and
// tone network, the Mode routing, second triode) and the push-pull power stage with its supply, solved
// per sample.
class Calder57CustomVardenKernel
    : public Calder57AmpKernel<Calder57CustomVardenKernel, Calder57VardenInputStage, Calder57VardenPowerStage>
{
public:
    Calder57CustomVardenKernel() : Calder57AmpKernel(-6.0f, -35.5f) {}

    void setMode(float m) { preamp.setMode(int(m)); }
    void setTone(float p) { preamp.setTone(p); }
    void setInstVolume(float p) { preamp.setInstVolume(p); }
    void setMicVolume(float p) { preamp.setMicVolume(p); }
};

} // namespace QN::ZRB::FX::VN3
