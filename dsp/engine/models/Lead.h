#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "dsp/engine/models/FlexiAmpModel.h"

namespace Models
{

// Amp index 2: a British lead head, preamp, tone stack and power amp of one circuit.
class Lead final : public FlexiAmp<QN::ZRB::FX::VN3::MarlowJCM800::PreAmp, QN::ZRB::FX::VN3::MarlowJCM800::ToneEq,
                                   QN::ZRB::FX::VN3::MarlowJCM800::PowerAmp>
{
public:
    Lead();
};

} // namespace Models
