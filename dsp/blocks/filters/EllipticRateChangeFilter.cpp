/*
 * Designs four biquads as locals and hands them, in series, to one state-space filter.
 */
#include "dsp/blocks/filters/EllipticRateChangeFilter.h"

#include "dsp/blocks/filters/EllipticLowpass8.h"

namespace QN::ZRB::TK
{

void EllipticRateChangeFilter::design(float fs)
{
    std::array<BiquadSection, 4> sections{};
    // The designer writes coefficients only, so the states are set up here first.
    for (BiquadSection& s : sections)
        s.init();
    designEllipticLowpass8(sections, fs);
    const std::array<const BiquadSection*, 4> series{&sections[0], &sections[1], &sections[2], &sections[3]};
    filter.design(filter.seriesOf(series));
}

} // namespace QN::ZRB::TK
