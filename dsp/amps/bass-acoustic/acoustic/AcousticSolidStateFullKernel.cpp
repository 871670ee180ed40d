/*
 * Runs the chain in place on out after the gain stage; since the volume precedes the slots,
 * turning it down leaves a ringing reverb or delay tail unchanged.
 */
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFullKernel.h"

#include "dsp/amps/bass-acoustic/acoustic/ClippedInputGain.h"
#include "dsp/amps/framework/BlockGain.h"

namespace QN::ZRB::FX::VN3
{

void AcousticSolidStateFullKernel::processWhole(const float* in, float* out, int n)
{
    applyClippedGain(in, out, n, gain);
    tone.processTone(out, n);
    tone.processPresence(out, n);
    applyLowCut(out, n);
    applyBlockGain(out, n, volume);
    slots.process(out, n);
}

} // namespace QN::ZRB::FX::VN3
