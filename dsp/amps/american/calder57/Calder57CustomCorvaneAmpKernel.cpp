/*
 * Runs preamp, power stage and output trim in place on each block, with the trims fixed at
 * construction as plain gains.
 */
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpKernel.h"

#include "dsp/blocks/filters/Decibels.h"

namespace QN::ZRB::FX::VN3
{

Calder57CustomCorvaneAmpKernel::Calder57CustomCorvaneAmpKernel()
    : Calder57KernelFrame(TK::dbToGain(-1.5f), TK::dbToGain(-35.5f))
{
}

void Calder57CustomCorvaneAmpKernel::reset()
{
    preamp.reset();
    power.reset();
    clearConverters();
}

void Calder57CustomCorvaneAmpKernel::setSampleRate(float fs)
{
    applyRate(fs);
    // Comes after applyRate, so that no state reached at the old rate is run on at the new one.
    reset();
}

void Calder57CustomCorvaneAmpKernel::processBlock(float* samples, int n)
{
    preamp.process(samples, samples, n);
    runPowerStage(samples, n);
    applyOutputTrim(samples, n);
}

} // namespace QN::ZRB::FX::VN3
