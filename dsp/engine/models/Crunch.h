#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "dsp/engine/models/FlexiAmpModel.h"

namespace Models
{

// Amp index 1: a British chime head; its preamp gain and the tone stack's mid stay at the stages' own values.
class Crunch final : public FlexiAmp<QN::ZRB::FX::VN3::CordaAC30::PreAmp, QN::ZRB::FX::VN3::CordaAC30::ToneEq,
                                     QN::ZRB::FX::VN3::CordaAC30::PowerAmp>
{
public:
    Crunch();
};

} // namespace Models
