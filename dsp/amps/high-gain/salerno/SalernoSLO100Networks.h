#pragma once

#include <array>

namespace QN::ZRB::FX::VN3::SalernoSLO100Networks
{

// An analog section sum(num[k] s^k) / sum(den[k] s^k), coefficients from the constant term up.
template <int Order> struct AnalogSection
{
    std::array<float, Order + 1> num{}, den{};
};

// The Gain pot's network at engine value g with the Crunch and Bright switches: silent at g = 0.
AnalogSection<2> gainFilter(float g, bool crunch, bool bright);

// The overdrive path's input network at Drive Gain after its taper k: silent at k = 0.
AnalogSection<3> driveFilter(float k);

// The presence control at engine value p, at the prewarped angular frequencies of its peak (11 kHz) and
// shelf (1 kHz) corners: a peak of 40 log10 c dB up to 7/11, a high shelf rising to +15 dB above.
AnalogSection<2> presence(float p, float peakW, float shelfW);

// The bell (1 + (above/(bw w)) s + s^2/w^2)/(1 + (below/(bw w)) s + s^2/w^2): above/below at w.
AnalogSection<2> bell(float above, float below, float bandwidth, float w);

} // namespace QN::ZRB::FX::VN3::SalernoSLO100Networks
