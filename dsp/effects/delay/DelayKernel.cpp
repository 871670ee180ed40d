/*
 * Keeps two delay units in step: life-cycle calls and settings go to both whatever the channel
 * counts, so the second differs only in whether it is given audio. process derives its routing
 * from the counts that prepare stored. Until prepare has run they are 0 and no audio is processed.
 */
#include "dsp/effects/delay/DelayKernel.h"

#include "dsp/effects/common/ChannelLayout.h"

void DelayKernel::prepare(int inputs, int outputs)
{
    numInputChannels = inputs;
    numOutputChannels = outputs;
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.init();
    markPrepared();
}

void DelayKernel::release()
{
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.release();
    markReleased();
}

void DelayKernel::reset()
{
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.clear();
}

void DelayKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.setSampleRate(fs);
}

void DelayKernel::process(const float* const* in, float* const* out, int n)
{
    const ChannelLayout layout = channelLayout(numInputChannels, numOutputChannels);
    // Unsupported counts leave the output buffers as they were; they are not cleared.
    if (layout == ChannelLayout::none) return;
    units[0].process(in[0], out[0], n);
    // out[0] is already written when in[1] is read, so each channel may run in place, but out[0]
    // must not share a buffer with in[1].
    if (layout == ChannelLayout::stereo) units[1].process(in[1], out[1], n);
    copyToSecondOutput(layout, out, n);
}

void DelayKernel::setLevel(float x)
{
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.setWetLevel(x);
}

void DelayKernel::setTime(float ms)
{
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.setTimeMs(ms);
}

void DelayKernel::setFeedback(float x)
{
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.setFeedback(x);
}

void DelayKernel::setBpmSync(float on)
{
    // Any value other than zero switches the sync on, 0.3 as much as 1.
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.setSyncEnabled(on != 0.0f);
}

void DelayKernel::setTempoSync(int division, int type, float bpm)
{
    for (QN::ZRB::TK::TempoDelay& unit : units)
        unit.setTempoSync(division, type, bpm);
}
