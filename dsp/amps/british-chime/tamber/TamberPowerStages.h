#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3::TamberPowerStages
{

// The push-pull stages of the Tamber heads, each a solved tube table on its supply network, started at the
// rest state the head's circuit gives. The heads scale and filter around them themselves.
//
// The TV50's: a 100 uF reservoir with its 220 kOhm bleeder, a choke (the third state, its current) and a
// second capacitor behind it.
extern const FlexiPowerAmpMember tv50;
// The Pair Brel's at 7 W and at 15 W: one supply of two capacitors joined by a resistor, fed at the mode's
// source voltage, under the mode's tubes.
extern const FlexiPowerAmpMember pairbrel7W;
extern const FlexiPowerAmpMember pairbrel15W;

} // namespace QN::ZRB::FX::VN3::TamberPowerStages
