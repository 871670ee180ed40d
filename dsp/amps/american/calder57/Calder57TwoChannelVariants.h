#pragma once

#include "dsp/amps/american/calder57/Calder57TwoChannelPreamp.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel preamp as the Rookley builds it and as the Custom Tessa Amp does.
const Calder57TwoChannelVariant& rookleyPreamp();
const Calder57TwoChannelVariant& tessaAmpPreamp();

} // namespace QN::ZRB::FX::VN3
