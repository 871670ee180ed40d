#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/TableWaveshaperPreAmps.h"
#include "dsp/engine/models/FlexiAmpModel.h"

namespace Models
{

// Amp index 16: a high-gain head; its "Bottom" knob is the tone stack's fourth input.
class PelhamZMT5150 final
    : public FlexiAmp<QN::ZRB::FX::VN3::PelhamZMT5150::PreAmp, QN::ZRB::FX::VN3::PelhamZMT5150::ToneEq,
                      QN::ZRB::FX::VN3::PelhamZMT5150::PowerAmp>
{
public:
    PelhamZMT5150();
};

} // namespace Models
