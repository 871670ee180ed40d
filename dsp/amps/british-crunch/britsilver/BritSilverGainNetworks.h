#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The gain networks of the lead heads around the Gain pot (log taper, held below its end so the
// networks stay finite): the lead channel's three-state network and the clean channel's four-state
// one, whose values the Rhythm switch changes. Entries are worked in single precision, as the
// circuit's closed forms were, and handed on in double.
ContinuousSystem<3> britSilverLeadGainNetwork(float gain);
ContinuousSystem<4> britSilverCleanGainNetwork(float gain, bool rhythm);

} // namespace QN::ZRB::FX::VN3
