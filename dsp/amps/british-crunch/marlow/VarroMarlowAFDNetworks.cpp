#include "dsp/amps/british-crunch/marlow/VarroMarlowAFDNetworks.h"

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

FourthOrderPrototype afdGainNetwork(double gain)
{
    const double a = std::pow(gain, 3.32192802), a2 = a * a;
    return {{a, 0.00145067286 * a - 0.001 * a2, 5.02015382e-7 * a - 4.50672928e-7 * a2,
             5.14974174e-11 * a - 5.13424719e-11 * a2, 1.54944031e-16 * (a - a2)},
            {0.15 + a - 0.680272102 * a2, 0.000104289713 + 0.000752498163 * a - 0.00073049299 * a2,
             1.56141464e-8 + 1.44118459e-7 * a - 1.53333829e-7 * a2,
             4.7431846e-14 + 6.89959938e-12 * a - 6.93122079e-12 * a2, 1.58106144e-17 * (a - a2)}};
}

// n1, d1 and d2 are affine in a = (1 - 0.6 presence)^3.321928, fitted to the network's measured gains at
// 100 Hz, 1 and 5 kHz (within 0.04 dB at knob 0, 5, 8.7 and 10).
TK::AnalogPrototype<2> afdPresenceNetwork(float presence)
{
    const double a = std::pow(1.0 - 0.6 * double(presence), 3.321928);
    const double n0 = double(TK::dbToGain(-25.0f)) * 3.4168735e9, d0 = 193012220.0;
    return {{float(n0), float(67125.4025 + 421286.386 * a), 0.0f},
            {float(d0), float(23284.7779 + 420707.779 * a), float(0.0877865207 + 1.32033897 * a)}};
}

} // namespace QN::ZRB::FX::VN3
