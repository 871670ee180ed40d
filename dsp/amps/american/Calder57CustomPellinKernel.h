#pragma once

#include "dsp/amps/american/Calder57PellinInputStage.h"
#include "dsp/amps/american/calder57/Calder57AmpKernel.h"
#include "dsp/amps/american/calder57/Calder57PellinPowerStage.h"

namespace QN::ZRB::FX::VN3
{

// The small single-ended '57 amplifier: the input stage (instruments input, shelf, first triode) at
// -10 dB and the power stage (Volume pot, second triode, pentode output, supply with mains ripple) as
// one circuit solved per sample, the output 28 dB down.
class Calder57CustomPellinKernel
    : public Calder57AmpKernel<Calder57CustomPellinKernel, Calder57PellinInputStage, Calder57PellinPowerStage>
{
public:
    Calder57CustomPellinKernel() : Calder57AmpKernel(-10.0f, -28.0f) {}

    void setInstruments(float on) { preamp.setInstruments(int(on)); }
    void setVolume(float p) { power.setVolume(p); }
};

} // namespace QN::ZRB::FX::VN3
