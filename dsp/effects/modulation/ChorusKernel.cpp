/*
 * Chooses between the chorus's one-channel and two-channel processing from the channel counts
 * stored by prepare, so prepare has to run before process can write any output.
 */
#include "dsp/effects/modulation/ChorusKernel.h"

#include "dsp/effects/common/ChannelLayout.h"

void ChorusKernel::prepare(int inputs, int outputs)
{
    numInputChannels = inputs;
    numOutputChannels = outputs;
    chorus.init();
    markPrepared();
}

void ChorusKernel::release()
{
    chorus.release();
    markReleased();
}

void ChorusKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    chorus.setSampleRate(fs);
}

void ChorusKernel::process(const float* const* in, float* const* out, int n)
{
    const ChannelLayout layout = channelLayout(numInputChannels, numOutputChannels);
    if (layout == ChannelLayout::mono)
        chorus.processFirst(in[0], out[0], n);
    else if (layout == ChannelLayout::stereo)
        chorus.process(in, out, n);
    else if (layout == ChannelLayout::monoToStereo)
    {
        // Both chorus inputs point at the same samples; the two outputs differ only through what
        // the chorus does to each side.
        const float* mono[2] = {in[0], in[0]};
        chorus.process(mono, out, n);
    }
}
