#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/TableWaveshaperPreAmps.h"
#include "dsp/engine/models/FlexiAmpModel.h"

namespace Models
{

// Amp index 36: a vintage British lead preamp with the lead tone stack and a later power amp.
class VintageMetalLead final
    : public FlexiAmp<QN::ZRB::FX::VN3::Marlow1959MkII::PreAmp, QN::ZRB::FX::VN3::MarlowJCM800::ToneEq,
                      QN::ZRB::FX::VN3::MarlowJCM900::PowerAmp>
{
public:
    VintageMetalLead();
};

} // namespace Models
