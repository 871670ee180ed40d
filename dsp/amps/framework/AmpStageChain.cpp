/*
 * Passes the life-cycle calls on to the preamp, tone stack and power amp, then to the spring
 * reverb and the optional tremolo where they take part. A block goes through the preamp from in to
 * out, and everything after it works in place on that buffer. Without a tremolo, its calls and
 * knobs do nothing.
 */
#include "dsp/amps/framework/AmpStageChain.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/SpringReverbSend.h"

namespace QN::ZRB::FX::VN3
{

// The stage factory is called unconditionally, so numbers.stages must not be null.
AmpStageChain::AmpStageChain(const Numbers& numbers) : stages(numbers.stages()), outputFactor(numbers.outputFactor)
{
    // The preamp gets a plain pointer while ownership stays in stages, so replacing the tone stack
    // later would need a new attach.
    stages.pre->attachToneStack(stages.tone.get());
    if (numbers.tremolo) tremolo.emplace();
}

void AmpStageChain::buildTables()
{
    forEachStage([](auto& stage) { stage.prepare(); });
    springReverb.init(springReverbName);
    springReverb.setBindOnDemand(true);
    // Preparing puts the tremolo at its lowest speed but leaves the phase increment alone until
    // the next setSampleRate or setSpeed.
    if (tremolo)
        tremolo->prepare(TK::AmericanTremolo::speedRange, TK::AmericanTremolo::waveform.data(),
                         TK::AmericanTremolo::waveformPoints);
}

void AmpStageChain::freeTables()
{
    forEachStage([](auto& stage) { stage.release(); });
    springReverb.release();
    if (tremolo) tremolo->release();
}

void AmpStageChain::designStages()
{
    const float fs = sampleRate();
    forEachStage([fs](auto& stage) { stage.setSampleRate(fs); });
    springReverb.setSampleRate(fs);
    if (tremolo) tremolo->setSampleRate(fs);
}

void AmpStageChain::allocateStages(int n)
{
    // The tremolo is left out because it works sample by sample and holds no block buffer.
    forEachStage([n](auto& stage) { stage.setMaxBlockSize(n); });
    springReverb.setMaxBlockSize(n);
}

void AmpStageChain::clearState()
{
    forEachStage([](auto& stage) { stage.reset(); });
    springReverb.clear();
    if (tremolo) tremolo->resetPhase();
}

void AmpStageChain::applyOversampling()
{
    stages.pre->setOversampling(preampOversampling());
    stages.power->setOversampling(powerAmpOversampling());
}

void AmpStageChain::setReverb(float x)
{
    level = x;
    if (x == 0.0f) springReverb.clear();
}

void AmpStageChain::prepareKnob(void (AmpStageChain::*set)(float), float x)
{
    if (set == &AmpStageChain::setReverb && x > 0.0f) springReverb.requestResponse();
}

void AmpStageChain::setSpeed(float x)
{
    if (tremolo) tremolo->setSpeed(x);
}

void AmpStageChain::setDepth(float x)
{
    if (tremolo) tremolo->setDepth(x);
}

void AmpStageChain::processPreamp(const float* in, float* out, int n)
{
    stages.pre->process(in, out, n);
    addSpringReverb(springReverb, out, scratchBuffer(0), n, level);
    if (tremolo) tremolo->process(out, out, n);
}

void AmpStageChain::processPowerAmp(float* samples, int n)
{
    stages.power->process(samples, n);
    if (outputFactor != 1.0f) applyBlockGain(samples, n, outputFactor);
}

} // namespace QN::ZRB::FX::VN3
