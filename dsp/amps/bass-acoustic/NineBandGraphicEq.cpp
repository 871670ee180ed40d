#include "dsp/amps/bass-acoustic/NineBandGraphicEq.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <tuple>

namespace QN::ZRB::FX::VN3
{

void NineBandGraphicEq::setComponents(const Parts& bandParts)
{
    parts = bandParts;
}

void NineBandGraphicEq::setSampleRate(float fs)
{
    sampleRate = fs;
    for (int32_t j = 0; j < bandCount; ++j)
        redesign(j);
}

void NineBandGraphicEq::setBandGain(int32_t band, float slider)
{
    if (band < 0 || band >= bandCount) return;
    sliders[size_t(band)] = std::clamp(slider, 0.0f, 1.0f); // beyond the wiper's travel a band is unstable
    if (sampleRate != 0.0f) redesign(band);
}

void NineBandGraphicEq::setOutputGainDb(float dB)
{
    outputGain = TK::dbToGain(dB);
}

void NineBandGraphicEq::reset()
{
    for (TK::BiquadSection& section : bands)
        section.clearState();
}

// The slider's wiper splits 100 kΩ between the band's two 15 kΩ legs: at p = 0.5 the numerator's and
// the denominator's s terms are equal and the band is flat.
void NineBandGraphicEq::redesign(int32_t band)
{
    const GyratorBandParts& k = parts[size_t(band)];
    const float p = sliders[size_t(band)];
    const float n2 = k.c1 * k.c2 * k.r1 * (k.r2 - k.r1);
    const float n1 = k.c1 * (k.r1 + 115000.0f * p - 100000.0f * p * p);
    const float d1 = k.c1 * (k.r1 + 15000.0f + 85000.0f * p - 100000.0f * p * p);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 1.0f, n1, n2, 1.0f, d1, n2, sampleRate);
    bands[size_t(band)].setCoefficients(b, a);
}

void NineBandGraphicEq::process(float* buffer, int n)
{
    TK::GainStep gain{outputGain};
    std::apply([&](auto&... section) { TK::processInSeries(buffer, buffer, n, section..., gain); }, bands);
}

} // namespace QN::ZRB::FX::VN3
