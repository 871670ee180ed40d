#include "dsp/blocks/filters/EllipticRateChangeFilter.h"

#include "dsp/blocks/filters/BiquadSeriesSystem.h"
#include "dsp/blocks/filters/EllipticLowpass8.h"

namespace QN::ZRB::TK
{

void EllipticRateChangeFilter::design(float fs)
{
    std::array<BiquadSection, 4> sections{};
    for (BiquadSection& s : sections)
        s.init();
    designEllipticLowpass8(sections, fs);
    filter.design(biquadSeriesSystem(sections));
}

} // namespace QN::ZRB::TK
