/*
 * Builds an amp from three stages and a spring reverb and sends each block down one chain: the
 * preamp, which runs its attached tone stack, then the reverb mixed in, then the power amp in
 * place. create() has to come before prepare(), reset() and the rate and size setters, which take
 * the stages as present. Knob values arrive by id and reach a stage through the voicing's target
 * list.
 */
#include "dsp/engine/models/FlexiAmpModel.h"

#include "dsp/amps/framework/SpringReverbSend.h"

namespace Models
{

void FlexiAmpModel::create()
{
    makeStages(preamp, toneStack, powerAmp);
    preamp->attachToneStack(toneStack.get());
    level = 0.0f;
    addParameters(voicing.parameters);
}

void FlexiAmpModel::destroyKernel()
{
    // The preamp goes first because it was given a raw pointer to the tone stack in create().
    preamp.reset();
    toneStack.reset();
    powerAmp.reset();
}

void FlexiAmpModel::prepare()
{
    preamp->prepare();
    toneStack->prepare();
    powerAmp->prepare();
    reverb.init(springReverbName);
    reverb.setLowPowerMode(lowPower);
}

void FlexiAmpModel::releaseResources()
{
    preamp->release();
    toneStack->release();
    powerAmp->release();
    reverb.release();
    reverbBuffer.init();
}

void FlexiAmpModel::reset()
{
    preamp->reset();
    toneStack->reset();
    powerAmp->reset();
    reverb.clear();
}

void FlexiAmpModel::setSampleRate(float hz)
{
    preamp->setSampleRate(hz);
    toneStack->setSampleRate(hz);
    powerAmp->setSampleRate(hz);
    reverb.setSampleRate(hz);
}

void FlexiAmpModel::setMaxBlockSize(int frames)
{
    preamp->setMaxBlockSize(frames);
    toneStack->setMaxBlockSize(frames);
    powerAmp->setMaxBlockSize(frames);
    reverb.setMaxBlockSize(frames);
    // process() hands this buffer to the reverb, so its size must cover the largest block.
    QN::ZRB::TK::allocateSampleBuffer(reverbBuffer, frames);
}

void FlexiAmpModel::setFullQuality(bool on)
{
    if (powerAmp) powerAmp->setFullCircuitModel(on);
}

void FlexiAmpModel::setOversampling(bool on)
{
    preamp->setOversampling(on);
    powerAmp->setOversampling(on);
}

void FlexiAmpModel::process(ChannelPair input, ChannelPair output, int frames)
{
    if (!preamp || frames <= 0) return;
    float* out = output.left;
    preamp->process(input.left, out, frames);
    // Mixing before the power amp lets it shape the dry and spring sound together.
    QN::ZRB::FX::VN3::addSpringReverb(reverb, out, reverbBuffer.data.get(), frames, level);
    powerAmp->process(out, frames);
}

void FlexiAmpModel::setReverbLevel(float value)
{
    // A repeated 0 stops here, so the tail is cleared only on the change to 0.
    if (value == level) return;
    level = value;
    if (value == 0.0f) reverb.clear(); // a later raise starts from silence
}

void FlexiAmpModel::setParameter(int id, float value)
{
    if (id == voicing.bypassId)
    {
        setBypassed(value != 0.0f);
        return;
    }
    for (const FlexiTargetOf& t : voicing.targets)
    {
        if (t.id != id) continue;
        switch (t.target)
        {
        case FlexiTarget::gain:
            preamp->setGain(value);
            break;
        case FlexiTarget::bass:
            toneStack->setBass(value);
            break;
        case FlexiTarget::mid:
            toneStack->setMid(value);
            break;
        case FlexiTarget::treble:
            toneStack->setTreble(value);
            break;
        case FlexiTarget::presence:
            toneStack->setPresence(value);
            break;
        case FlexiTarget::reverb:
            setReverbLevel(value);
            break;
        case FlexiTarget::volume:
            powerAmp->setVolume(value);
            break;
        case FlexiTarget::none:
            break;
        }
        // The first entry with the id wins; an unlisted id changes nothing.
        return;
    }
}

} // namespace Models
