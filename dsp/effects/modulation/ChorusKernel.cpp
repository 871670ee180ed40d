#include "dsp/effects/modulation/ChorusKernel.h"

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
    if (numOutputChannels == 1 && numInputChannels == 1)
        chorus.processFirst(in[0], out[0], n);
    else if (numOutputChannels == 2 && numInputChannels == 2)
        chorus.process(in, out, n);
    else if (numOutputChannels == 2 && numInputChannels == 1)
    {
        const float* mono[2] = {in[0], in[0]};
        chorus.process(mono, out, n);
    }
}
