#pragma once

#include "dsp/amps/american/calder57/Calder57TessaAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelKernel.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelVariants.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '57 amplifier with the higher supply, the choke and the 11:1 output side; its preamp
// takes the guitar at full level through a first stage of lower gain and wider range.
class Calder57CustomTessaAmpKernel : public Calder57TwoChannelKernel<Calder57CustomTessaAmpKernel, Calder57TessaAmpPowerStage>
{
public:
    Calder57CustomTessaAmpKernel() : Calder57TwoChannelKernel(0.0f, -39.0f, tessaAmpPreamp()) {}
};

} // namespace QN::ZRB::FX::VN3
