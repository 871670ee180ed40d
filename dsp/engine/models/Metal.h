#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/HaldenTripleXenodeToneStack.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "dsp/engine/models/FlexiAmpModel.h"

namespace Models
{

// Amp index 3: a high-gain head, preamp, tone stack and power amp of one circuit.
class Metal final : public FlexiAmp<QN::ZRB::FX::VN3::HaldenTripleXenode::PreAmp,
                                    QN::ZRB::FX::VN3::HaldenTripleXenode::ToneEq,
                                    QN::ZRB::FX::VN3::HaldenTripleXenode::PowerAmp>
{
public:
    Metal();
};

} // namespace Models
