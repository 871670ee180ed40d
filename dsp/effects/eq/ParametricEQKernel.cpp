/*
 * Applies one equaliser band per channel, with the channel counts given to prepare deciding at
 * each block which channels run. Settings go to both sides alike, so left and right stay matched.
 */
#include "dsp/effects/eq/ParametricEQKernel.h"

#include "dsp/effects/common/ChannelLayout.h"

void ParametricEQKernel::prepare(int inputs, int outputs)
{
    numInputChannels = inputs;
    numOutputChannels = outputs;
    band.activate();
    markPrepared();
}

void ParametricEQKernel::release()
{
    band.deactivate();
    markReleased();
}

void ParametricEQKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    band.setSampleRate(hz);
}

void ParametricEQKernel::setMaxBlockSize(int32_t frames)
{
    // This method hides the base class's, so the base has to be called explicitly to receive the
    // size.
    EffectKernel::setMaxBlockSize(frames);
    band.setBlockSize(frames);
}

void ParametricEQKernel::setOutputLevel(float dB)
{
    band.left.setOutputGain(dB);
    band.right.setOutputGain(dB);
}

void ParametricEQKernel::process(const float* const* in, float* const* out, int n)
{
    const ChannelLayout layout = channelLayout(numInputChannels, numOutputChannels);
    // With no usable layout the outputs are left unwritten.
    if (layout == ChannelLayout::none) return;
    band.left.process(in[0], out[0], n);
    if (layout == ChannelLayout::stereo) band.right.process(in[1], out[1], n);
    copyToSecondOutput(layout, out, n);
}
