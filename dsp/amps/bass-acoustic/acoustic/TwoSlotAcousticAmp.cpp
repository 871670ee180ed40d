/*
 * Sets and clears the low cut, the tone controls and the effect slots together, for kernels that
 * own the chain order.
 */
#include "dsp/amps/bass-acoustic/acoustic/TwoSlotAcousticAmp.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

// A null makeUnits is not called; the slots get nullptr.
TwoSlotAcousticAmp::TwoSlotAcousticAmp(const Numbers& numbers)
    : slots(numbers.makeUnits ? numbers.makeUnits() : nullptr)
{
}

void TwoSlotAcousticAmp::designParts(float fs)
{
    tone.setSampleRate(fs);
    slots.setSampleRate(fs);
    TK::designOnePoleHighpass(lowCutFilter.b, lowCutFilter.a, 1.0f, 80.0f, fs);
}

void TwoSlotAcousticAmp::clearParts()
{
    tone.clear();
    lowCutFilter.clearState();
    slots.reset();
}

} // namespace QN::ZRB::FX::VN3
