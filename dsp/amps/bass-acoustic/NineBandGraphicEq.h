#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// The parts of one band of a gyrator graphic equaliser, in farads and ohms: C1 in series with R1 sets
// the band's width, C2 and R2 form the gyrator's inductance with C1.
struct GyratorBandParts
{
    float c1, c2, r1, r2;
};

// The nine-band graphic equaliser of the bass heads, modelled on a gyrator slider circuit (100 kΩ
// sliders, 15 kΩ resistors), with an output gain. A slider at 0 is the full cut, 0.5 flat, 1 the full
// boost, n1/d1 of the band's analog response at its centre 1/(2π sqrt(C1 C2 R1 (R2 - R1))). Bands are
// mapped by the bilinear transform without prewarping; a redesign keeps the band's state.
class NineBandGraphicEq
{
public:
    static constexpr int bandCount = 9;
    using Parts = std::array<GyratorBandParts, bandCount>;

    // Given before the first sample rate.
    void setComponents(const Parts& bandParts);
    void setSampleRate(float fs);
    // Band 0..8 (others are ignored) and its slider position, limited to [0, 1].
    void setBandGain(int32_t band, float slider);
    void setOutputGainDb(float dB);
    void reset();
    void process(float* buffer, int n);

    const TK::BiquadSection& band(int32_t index) const { return bands[size_t(index)]; }

private:
    void redesign(int32_t band);

    float sampleRate = 0.0f;
    std::array<float, bandCount> sliders{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    Parts parts{};
    std::array<TK::BiquadSection, bandCount> bands{};
    float outputGain = 1.0f; // from the output gain in dB
};

// The bass heads' component sets, bands from the lowest.
inline constexpr NineBandGraphicEq::Parts amblerSvt4ProGraphicEq{{{2.2e-6f, 1e-7f, 1000, 100000},
                                                                  {4.7e-7f, 4.7e-8f, 1000, 100000},
                                                                  {2.2e-7f, 2.2e-8f, 1800, 120000},
                                                                  {1e-7f, 1e-8f, 1800, 150000},
                                                                  {5.7e-8f, 4.7e-9f, 1800, 150000},
                                                                  {3.3e-8f, 3.3e-9f, 1800, 150000},
                                                                  {1.5e-8f, 2.2e-9f, 1800, 100000},
                                                                  {1e-8f, 6.8e-10f, 1500, 120000},
                                                                  {6.8e-9f, 4.7e-10f, 1000, 120000}}};
inline constexpr NineBandGraphicEq::Parts kvl500GraphicEq{{{4.7e-7f, 4.7e-8f, 3300, 220000},
                                                           {2.2e-7f, 2.2e-8f, 4700, 180000},
                                                           {1e-7f, 1.5e-8f, 4700, 180000},
                                                           {4.7e-8f, 6.8e-9f, 4700, 180000},
                                                           {4.7e-8f, 2.2e-9f, 4700, 180000},
                                                           {3.3e-8f, 1e-9f, 4700, 220000},
                                                           {6.8e-9f, 4.7e-10f, 4700, 330000},
                                                           {3.3e-9f, 3.3e-10f, 3300, 270000},
                                                           {3.3e-9f, 3.3e-10f, 2200, 150000}}};

} // namespace QN::ZRB::FX::VN3
