/*
 * Takes a block in place through the preamp, the crossing, the power stage and the output trim, in
 * that order. Setting the rate also resets both stages and clears the converters.
 */
#include "dsp/amps/american/Calder57CustomPellinKernel.h"

#include "dsp/blocks/filters/Decibels.h"

namespace QN::ZRB::FX::VN3
{
Calder57CustomPellinKernel::Calder57CustomPellinKernel()
    : Calder57KernelFrame(TK::dbToGain(-10.0f), TK::dbToGain(-28.0f))
{
}

void Calder57CustomPellinKernel::reset()
{
    preamp.reset();
    power.reset();
    clearConverters();
}

void Calder57CustomPellinKernel::setSampleRate(float fs)
{
    applyRate(fs);
    reset();
}

void Calder57CustomPellinKernel::processBlock(float* samples, int n)
{
    preamp.process(samples, n);
    crossInterface(samples, n);
    runPowerStage(samples, n);
    applyOutputTrim(samples, n);
}

} // namespace QN::ZRB::FX::VN3
