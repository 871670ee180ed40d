/*
 * Designs the shelf whenever the sample rate is set, even while switched off, so turning it on
 * only has to raise a flag.
 */
#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

void UltraHighSwitchFilter::setSampleRate(float fs)
{
    sampleRate = fs;
    float b[2], a[1];
    TK::designOnePoleHighShelf(b, a, 1.0f, shelfDb, shelfHz, sampleRate);
    filter.setCoefficients(b, a);
}

void UltraHighSwitchFilter::setEnabled(bool on)
{
    enabled = on;
    if (!on && ready) filter.clearState();
}

} // namespace QN::ZRB::FX::VN3
