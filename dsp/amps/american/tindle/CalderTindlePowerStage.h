#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3
{

// The small amp's power section as a member of the Flexi power stage: a push-pull table on a two-state
// supply with its diode, the waveshaper standing in with the full circuit model off, a 7 Hz high-pass
// and a +3.6 dB high shelf above 1700 Hz at the output.
extern const FlexiPowerAmpMember calderTindlePowerStage;

} // namespace QN::ZRB::FX::VN3
