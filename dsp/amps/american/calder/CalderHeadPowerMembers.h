#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3::CalderHeadPowers
{
// The push-pull sections of the American heads, run by the shared supply-coupled power stage.
extern const FlexiPowerAmpMember vardenReverb;
extern const FlexiPowerAmpMember corvaneReverb;
extern const FlexiPowerAmpMember drKZWreck;
extern const FlexiPowerAmpMember brollo;
} // namespace QN::ZRB::FX::VN3::CalderHeadPowers
