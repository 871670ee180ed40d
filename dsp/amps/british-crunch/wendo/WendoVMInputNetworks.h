#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The channel input networks of the four-channel head, as continuous systems from the guitar input to
// the first valve's grid. Each writer clears the filter's system and writes it from the pot positions
// (engine values in [0, 1]) and the switched parts; the owner discretises.

// Channel 1's three modes switch a resistor on the tone stack's return (ra), the grid leak (rw) and a
// bright capacitor (cx).
struct WendoChannel1Parts
{
    double ra, rw, cx;
};
WendoChannel1Parts wendoChannel1Parts(int mode);

void writeWendoChannel1Input(TK::StateSpaceFilter9d& f, float gain, float bass, float mid, float treble,
                             const WendoChannel1Parts& parts);
void writeWendoChannel2CleanInput(TK::StateSpaceFilter7d& f, float gain);
void writeWendoSharedInput(TK::StateSpaceFilter6d& f, double ca, double cb);

// A pot's legs in ohms: 1 + r t and 1 + r (1 - t), computed in single precision.
inline double potLeg(float ohms, float t)
{
    return double(1.0f + ohms * t);
}

// The input clipper in front of channel 1's first stage and channel 2's clean stage: above 2 V a quarter.
inline float wendoInputClipper(float x)
{
    return x > 2.0f ? 2.0f + (x - 2.0f) * 0.25f : x;
}

// The input's coupling into the networks' second state.
inline constexpr double wendoInputCoupling = -3527772.0388114443;

} // namespace QN::ZRB::FX::VN3
