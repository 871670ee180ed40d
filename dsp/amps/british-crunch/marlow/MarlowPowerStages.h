#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3::MarlowPowerStages
{

// The '45's push-pull stage on its supply of two filter capacitors around a 2 H choke, whose tube currents
// do not load it (both port gains are zero): the supply rises to its source and the stage runs at its
// highest first node voltage. A 15 Hz DC blocker follows.
extern const FlexiPowerAmpMember jtm45;
// The AFD's and the 8000's stage on one supply network (110 uF, 50 uF with its bleeder, a 5 H choke),
// each with its own source voltage and port gains; the AFD's is followed by a 10 Hz DC blocker and has
// a waveshaper for the full circuit model off, the 8000's runs the circuit always and passes straight on.
extern const FlexiPowerAmpMember afd;
extern const FlexiPowerAmpMember brit8000;

} // namespace QN::ZRB::FX::VN3::MarlowPowerStages
