/*
 * Simulates a tape echo sample by sample: a slowly moving shape shortens the base delay, the
 * clamped sum of input and feedback goes through the delay line, and the filtered result feeds the
 * output mix and the next sample's feedback. The setters turn controls into the gains, delay,
 * depth and coefficients that process() reads. The sample rate fixes the longest delay, so
 * setSampleRate() recomputes everything derived from it.
 */
#include "dsp/effects/delay/TapeEchoKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// The wow and flutter over one pass, evenly spaced over the phase [0, 1]: 1 is the deepest shortening.
constexpr float wowShapeValues[] = {0.014f, 0.356f, 0.336f, 0.582f, 0.726f, 0.904f, 1.0f,   0.986f,
                                    0.904f, 0.767f, 0.63f,  0.425f, 0.301f, 0.185f, 0.027f, 0.041f,
                                    0.329f, 0.466f, 0.603f, 0.767f, 0.795f, 0.808f, 0.863f, 0.877f,
                                    0.781f, 0.671f, 0.438f, 0.192f, 0.219f, 0.0f,   0.014f};
constexpr float wowShare = 0.019f; // of the delay, at full wow and flutter
} // namespace

void TapeEchoKernel::prepare()
{
    delayLine.allocate(1);
    // The first and last values are both 0.014, so the shape closes without a jump when the phase
    // wraps.
    wowShape.setTable(wowShapeValues, int(std::size(wowShapeValues)), 0.0f, 1.0f, 0.0f, 0.0f);
    markPrepared();
}

void TapeEchoKernel::release()
{
    delayLine.release();
    wowShape.release();
    markReleased();
}

void TapeEchoKernel::reset()
{
    delayLine.clear();
    feedbackSample = 0.0f;
    brightnessFilter.clearState();
    wowCounter = 0.0f;
}

void TapeEchoKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    maxDelaySamples = int32_t(fs);
    delayLine.release();
    delayLine.allocate(maxDelaySamples + 1);
    // A pass lasts about 320,700 samples at any rate, so it is shorter in time at higher rates:
    // about 6.7 s at 48 kHz.
    wowIncrement = shapeIncrement;
    updateDelay();
    updateBrightness();
}

void TapeEchoKernel::updateDelay()
{
    // A synced echo without a tempo stays at the full second; NaN becomes the shortest delay.
    const float d =
        time.sync && !(time.tempo > 0.0f) ? float(maxDelaySamples) : std::max(1.0f, time.samples(sampleRate));
    // Before a sample rate is set the bound is 0 and so is the delay; setSampleRate() calls this
    // again.
    delaySamples = std::min(float(maxDelaySamples), d);
    // For example, a delay of 24000 samples at full wow and flutter gives a depth of 456 samples.
    wowDepth = wowFlutter * delaySamples * wowShare;
}

void TapeEchoKernel::updateBrightness()
{
    if (sampleRate <= 0.0f) return;
    float b[3], a[2];
    QN::ZRB::TK::designBiquadLowpass(b, a, 1.0f, 3000.0f + 12000.0f * brightness * brightness, 0.3f,
                                     sampleRate);
    brightnessFilter.setCoefficients(b, a); // the state is kept
}

void TapeEchoKernel::process(const float* in, float* out, int n)
{
    QN::ZRB::TK::BiquadSection filter = brightnessFilter;
    float feedback = feedbackSample;
    float counter = wowCounter;
    for (int i = 0; i < n; ++i)
    {
        // The phase comes from a whole-number count, which a float holds exactly at this size, so
        // rounding errors don't pile up over a pass.
        float phase = wowIncrement * counter;
        if (phase >= 1.0f)
            counter = phase = 0.0f;
        else
            counter += 1.0f;
        const float delay = delaySamples - wowShape.lookup(phase) * wowDepth;
        const float x = in[i];
        const float s = delayLine.processSample(std::clamp(x + feedback, -4.0f, 4.0f), delay);
        const float echo = filter.tick(s);
        feedback = echo * feedbackGain;
        out[i] = dryGain * x + wetGain * echo;
    }
    brightnessFilter = filter;
    feedbackSample = feedback;
    wowCounter = counter;
}

void TapeEchoKernel::setEchoLevel(float x)
{
    // The squares of the two gains add up to 1: x = 0.5 gives 0.354 echo and 0.935 dry. x has to
    // lie within 0 to 1, as outside it one of the roots is NaN.
    const float cube = x * x * x;
    wetGain = std::sqrt(cube);
    dryGain = std::sqrt(1.0f - cube);
}

void TapeEchoKernel::setTime(float ms)
{
    if (time.setTime(ms)) updateDelay();
}

void TapeEchoKernel::setFeedback(float x)
{
    feedbackGain = x;
}

void TapeEchoKernel::setBrightness(float x)
{
    brightness = x;
    updateBrightness();
}

void TapeEchoKernel::setWowFlutter(float x)
{
    wowFlutter = x;
    // Must stay the same formula as in updateDelay(), which sets the depth when the delay changes.
    wowDepth = delaySamples * x * wowShare;
}

void TapeEchoKernel::setBpmSync(float on)
{
    if (time.setSync(on != 0.0f)) updateDelay();
}

void TapeEchoKernel::setTempoSync(int division, int type, float bpm)
{
    if (time.setTempoSync(division, type, bpm)) updateDelay();
}
