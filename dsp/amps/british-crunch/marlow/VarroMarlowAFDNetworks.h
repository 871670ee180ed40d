#pragma once

#include "dsp/blocks/filters/AnalogPrototype.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// H(s) = (n0 + n1 s + ... + n4 s^4) / (d0 + d1 s + ... + d4 s^4), ascending powers.
struct FourthOrderPrototype
{
    std::array<double, 5> num, den;
};

// The AFD's gain network between its first and second stages at the Gain knob's engine value (log taper
// inside): +6.6 dB at DC rising to +18.1 dB at 10 kHz at full gain; no output at 0.
FourthOrderPrototype afdGainNetwork(double gain);

// The AFD's presence network (the power amp's feedback around the presence pot) at the knob's engine value:
// -0.04 dB at DC, rising in the upper middle by up to about 6 dB as the knob turns up.
TK::AnalogPrototype<2> afdPresenceNetwork(float presence);

} // namespace QN::ZRB::FX::VN3
