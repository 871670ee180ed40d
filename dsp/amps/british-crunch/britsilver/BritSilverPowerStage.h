#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3
{

// The push-pull output section of the lead heads as a member of the shared power stage: the tubes'
// solved table over the drive and the two filter capacitors' voltages, and the supply of a 100 uF and
// a 50 uF capacitor with a 3 H, 100 ohm choke between them, fed from 527 V through two diodes in series.
// The drive, the output level and the filters around it are the kernel's; the stage adds none.
// Built once, at the first call; the two heads differ only in the supply's last digit.
const FlexiPowerAmpMember& britSilverPowerStage();
const FlexiPowerAmpMember& varroMarlowJCMPowerStage();

} // namespace QN::ZRB::FX::VN3
