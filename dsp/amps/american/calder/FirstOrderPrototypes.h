#pragma once

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <numbers>

namespace QN::ZRB::FX::VN3
{

// The first-order analog sections of the heads' preamps, mapped by the bilinear rule at fs.

// H(s) = g (s + z)/(s + p), g = dB: unity at DC, g above both corners (z and p in rad/s).
inline void designUnityShelf(TK::FirstOrderSection& section, float dB, float z, float p, float fs)
{
    const float g = TK::dbToGain(dB);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, g * z, g, p, 1.0f, fs);
    section.setCoefficients(b, a);
}

// H(s) = s/(s + w), w in rad/s.
inline void designHighPass(TK::FirstOrderSection& section, float w, float fs)
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, w, 1.0f, fs);
    section.setCoefficients(b, a);
}

// H(s) = w/(s + w) with w = 2 pi prewarpFrequency(hz).
inline void designPrewarpedLowPass(TK::FirstOrderSection& section, float hz, float fs)
{
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(hz, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    section.setCoefficients(b, a);
}

} // namespace QN::ZRB::FX::VN3
