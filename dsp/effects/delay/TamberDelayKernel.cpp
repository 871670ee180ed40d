/*
 * Adds a filtered, repeating echo to the input sample by sample: input plus feedback enters the
 * delay line, what comes out passes the tone filter, and that echo feeds both the output and the
 * next sample's feedback. Changes of time or tone recompute the delay or the filter at once.
 * setSampleRate() gives the line its real length, so it has to run before process().
 */
#include "dsp/effects/delay/TamberDelayKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

void TamberDelayKernel::prepare()
{
    delayLine.allocate(1);
    markPrepared();
}

void TamberDelayKernel::release()
{
    delayLine.release();
    markReleased();
}

void TamberDelayKernel::reset()
{
    delayLine.clear();
    feedbackSample = 0.0f;
    toneFilter.clearState();
}

void TamberDelayKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    maxDelaySamples = int32_t(fs);
    delayLine.release();
    delayLine.allocate(maxDelaySamples);
    updateDelay();
    designTone();
}

void TamberDelayKernel::updateDelay()
{
    if (!delayLine.prepared) return;
    // Bounded as a float first, so that no time converts out of range.
    const float d = std::min(float(maxDelaySamples), time.samples(sampleRate));
    // NaN ends at the full second, as std::min keeps its first argument when the comparison fails;
    // a negative time gives 0.
    delayLine.setDelay(d > 0.0f ? int32_t(d) : 0);
}

void TamberDelayKernel::designTone()
{
    if (sampleRate <= 0.0f) return;
    float b[3], a[2];
    // setTone(0.5) stores 0.125, hence a cutoff of 675 Hz.
    QN::ZRB::TK::designBiquadLowpass(b, a, QN::ZRB::TK::dbToGain(-6.1f), 200.0f + 3800.0f * tone, 2.0f,
                                     sampleRate);
    toneFilter.setCoefficients(b, a);
    // A tone change restarts the filter from silence, while the line and feedbackSample keep their
    // contents.
    toneFilter.clearState();
}

void TamberDelayKernel::process(const float* in, float* out, int n)
{
    QN::ZRB::TK::BiquadSection filter = toneFilter;
    float feedback = feedbackSample;
    for (int i = 0; i < n; ++i)
    {
        const float x = in[i];
        // Bounds what recirculates when loud input meets feedback near its cap.
        const float written = std::clamp(x + feedback, -3.0f, 3.0f);
        float read;
        delayLine.process(&written, &read, 1);
        const float echo = filter.tick(read);
        feedback = echo * feedbackGain;
        out[i] = x + wetGain * echo;
    }
    toneFilter = filter;
    feedbackSample = feedback;
}

void TamberDelayKernel::setTime(float ms)
{
    if (time.setTime(ms)) updateDelay();
}

void TamberDelayKernel::setLevel(float x)
{
    wetGain = x;
}

void TamberDelayKernel::setFeedback(float x)
{
    feedbackGain = std::clamp(x, 0.0f, 0.98f);
}

void TamberDelayKernel::setTone(float x)
{
    tone = x * x * x;
    designTone();
}

void TamberDelayKernel::setBpmSync(float on)
{
    if (time.setSync(on != 0.0f)) updateDelay();
}

void TamberDelayKernel::setTempoSync(int division, int type, float bpm)
{
    if (time.setTempoSync(division, type, bpm)) updateDelay();
}
