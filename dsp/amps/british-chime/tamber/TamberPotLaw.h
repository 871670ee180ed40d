#pragma once

#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The logarithmic pot of the Tamber heads: the knob raised to log2 10, so half travel gives a tenth.
inline float logPot(float x)
{
    return std::pow(x, 3.321928f);
}

// The same in double precision, as the tone networks take it.
inline double logPotD(double x)
{
    return std::pow(x, 3.3219281);
}

} // namespace QN::ZRB::FX::VN3
