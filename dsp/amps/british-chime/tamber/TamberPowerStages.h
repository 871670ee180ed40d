#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3::TamberPowerStages
{

// The push-pull stages of the Tamber heads, each a solved tube table on its supply network, started at the
// rest state the head's circuit gives. The heads scale and filter around them themselves.
extern const FlexiPowerAmpMember tv50;
// The Pair Brel's and the Wimbrel's at 7 W and at 15 W: one supply network per head, fed at the mode's
// source voltage, under the mode's tubes.
extern const FlexiPowerAmpMember pairbrel7W;
extern const FlexiPowerAmpMember pairbrel15W;
extern const FlexiPowerAmpMember wimbrel7W;
extern const FlexiPowerAmpMember wimbrel15W;
// The GW30's, whose supply diode is a vacuum diode, and the Crestline's.
extern const FlexiPowerAmpMember gw30;
extern const FlexiPowerAmpMember crestline;

} // namespace QN::ZRB::FX::VN3::TamberPowerStages
