#pragma once

#include "dsp/amps/american/calder57/Calder57RookleyPowerStage.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelKernel.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelVariants.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '57 amplifier with the lower supply and the 20:1 output side.
class Calder57RookleyKernel : public Calder57TwoChannelKernel<Calder57RookleyKernel, Calder57RookleyPowerStage>
{
public:
    Calder57RookleyKernel() : Calder57TwoChannelKernel(-3.5f, -33.0f, rookleyPreamp()) {}
};

} // namespace QN::ZRB::FX::VN3
