#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// An analog section H(s) = (num0 + num1 s + num2 s^2) / (den0 + den1 s + den2 s^2) (first order where
// num2 and den2 are 0), loaded into a float section by the bilinear map at K = 2 fs, no prewarping.
struct SectionShape
{
    std::array<double, 3> num, den;
};

// The angular frequency of f: 2 pi f, or 2 pi of the frequency that lands on f after the bilinear map.
double angularOf(float f, float fs, bool warped);

// shelf: high-frequency gain k dB, DC gain k - g dB, about w. peak: gain g dB at w with quality q.
SectionShape shelfShape(double w, double g, double k);
SectionShape highpassShape(double w);
SectionShape lowpassShape(double w, double k);
SectionShape peakShape(double w, double g, double q);

void loadShape(TK::FirstOrderSection& section, const SectionShape& shape, float fs);
void loadShape(TK::BiquadSection& section, const SectionShape& shape, float fs);

} // namespace QN::ZRB::FX::VN3
