#pragma once

#include "dsp/amps/bass-acoustic/TubePowerAmpDesign.h"

namespace QN::ZRB::FX::VN3
{

// The power amps of the two all-tube Ambler bass heads: two pentodes per side on a 445 V supply, and three
// per side on a 660 V supply.
extern const TubePowerAmpDesign amblerV4BRPowerAmp;
extern const TubePowerAmpDesign amblerSVTVRPowerAmp;

} // namespace QN::ZRB::FX::VN3
