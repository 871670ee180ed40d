#pragma once

#include "dsp/amps/american/Calder57PellinInputStage.h"
#include "dsp/amps/american/calder57/Calder57Kernel.h"
#include "dsp/amps/framework/Calder57PellinPowerStage.h"

namespace QN::ZRB::FX::VN3
{

// The small single-ended '57 amplifier: the input stage (instruments input, shelf, first triode) and
// the power stage (Volume pot, second triode, pentode output, supply with mains ripple) as one circuit
// solved per sample. The power half runs at the base rate or 2x by the oversampling setting; the input
// stage's curve at up to 4x.
class Calder57CustomPellinKernel : public Calder57Kernel<Calder57PellinInputStage, Calder57PellinPowerStage>
{
public:
    Calder57CustomPellinKernel() : Calder57Kernel(-10.0f, -28.0f) {}

    void setInstruments(float on) { preamp.setInstruments(int(on)); }
    void setVolume(float p) { power.setVolume(p); }
};

} // namespace QN::ZRB::FX::VN3
