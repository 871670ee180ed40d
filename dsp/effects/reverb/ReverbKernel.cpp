/*
 * Hands the work on to the stereo diffuser and picks its routine from the channel counts that
 * prepare stores, so process leaves the outputs untouched until prepare has run.
 */
#include "dsp/effects/reverb/ReverbKernel.h"

void ReverbKernel::prepare(int inputs, int outputs)
{
    numInputChannels = inputs;
    numOutputChannels = outputs;
    diffuser.prepare();
    markPrepared();
}

void ReverbKernel::release()
{
    diffuser.release();
    markReleased();
}

void ReverbKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    diffuser.setSampleRate(fs);
}

void ReverbKernel::setMaxBlockSize(int n)
{
    // Qualified because this method hides the base's; the plain name would call itself without
    // end.
    EffectKernel::setMaxBlockSize(n);
    diffuser.setMaxBlockSize(n);
}

void ReverbKernel::process(const float* const* in, float* const* out, int n)
{
    if (numInputChannels == 2 && numOutputChannels == 2)
        diffuser.process(in, out, n);
    else if (numInputChannels == 1 && numOutputChannels == 2)
        diffuser.processMonoToStereo(in[0], out, n);
    else if (numInputChannels == 1 && numOutputChannels == 1)
        diffuser.processLeft(in[0], out[0], n);
}
