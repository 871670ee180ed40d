/*
 * Feedback delay whose echo is lowpassed inside the loop, with smoothed delay time, wet and dry
 * levels. The time comes from milliseconds or from a note value at a tempo, and the setters turn
 * whichever is in use into the delay smoother's target. init comes before setSampleRate, which
 * sizes the line and designs the filter that process relies on.
 */
#include "dsp/blocks/units/TempoDelay.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/TableIndex.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

TempoDelay::~TempoDelay()
{
    if (initialised) release();
}

void TempoDelay::init()
{
    line.allocate(1);
    for (ParameterSmoother* s : {&delaySmoother, &drySmoother, &wetSmoother})
        s->setTime(20.0f);
    delaySmoother.target = delaySmoother.current = 0.0f;
    drySmoother.target = drySmoother.current = 1.0f;
    wetSmoother.target = wetSmoother.current = 1.0f;
    initialised = true;
}

void TempoDelay::setSampleRate(float fs)
{
    sampleRate = fs;
    // One second of delay at most; the target is bounded by it, so it is set before
    // updateDelayTarget runs.
    maxDelay = int32_t(std::floor(fs));
    line.release();
    line.allocate(maxDelay);
    for (ParameterSmoother* s : {&delaySmoother, &drySmoother, &wetSmoother})
        s->setSampleRate(fs);
    updateDelayTarget();
    float b[3], a[2];
    designBiquadLowpass(b, a, 1.0f, 2300.0f, 0.8f, fs);
    feedbackFilter.setCoefficients(b, a);
    feedbackFilter.clearState();
}

void TempoDelay::updateDelayTarget()
{
    const float samples =
        sync ? noteDurationSamples(noteDivision, noteType, tempo, sampleRate) : timeMs * 0.001f * sampleRate;
    // Whole samples, from 0 to maxDelay: 333 ms at 44.1 kHz is 14685.3 and becomes 14685, while
    // 2000 ms is held at 44100. A NaN becomes 0, because std::max keeps its first argument when
    // the comparison fails.
    const float d = std::max(0.0f, std::floor(samples));
    delaySmoother.target = std::min(float(maxDelay), d);
}

void TempoDelay::setTimeMs(float ms)
{
    timeMs = ms;
    // With sync on the time is only stored; setSyncEnabled picks it up when sync goes off.
    if (!sync) updateDelayTarget();
}

void TempoDelay::setTempoSync(int division, int type, float bpm)
{
    noteDivision = division;
    noteType = type;
    tempo = bpm;
    if (sync) updateDelayTarget();
}

void TempoDelay::setSyncEnabled(bool flag)
{
    if (flag == sync) return;
    sync = flag;
    updateDelayTarget();
}

void TempoDelay::clear()
{
    line.clear();
    feedbackSample = 0.0f;
    feedbackFilter.clearState();
    // Without the snap the next block would still glide from the old delay and levels.
    for (ParameterSmoother* s : {&delaySmoother, &drySmoother, &wetSmoother})
        s->snapToTarget();
}

void TempoDelay::process(const float* in, float* out, int n)
{
    // Filter and feedback run on local copies, which are written back after the loop so the next
    // block continues from them.
    BiquadSection filter = feedbackFilter;
    float feedback = feedbackSample;
    const float g = feedbackGain;
    for (int i = 0; i < n; ++i)
    {
        const float d = delaySmoother.next();
        const float wet = wetSmoother.next();
        const float dry = drySmoother.next();
        line.setDelay(clampedIndex(d, maxDelay));
        const float x = in[i];
        // Bounds what enters the line, so the loop cannot grow without limit at a high
        // feedbackGain: 2.0 + 1.5 is stored as 3.0. The dry path below uses the unclamped x.
        const float w = std::clamp(x + feedback, -3.0f, 3.0f);
        float y, f;
        line.process(&w, &y, 1);
        filter.process(&y, &f, 1);
        // Used by the next sample, so a repeat comes one sample later than the line's own delay,
        // and each pass is filtered again.
        feedback = f * g;
        out[i] = dry * x + wet * f;
    }
    feedbackFilter = filter;
    feedbackSample = feedback;
}

void TempoDelay::release()
{
    line.release();
    for (ParameterSmoother* s : {&delaySmoother, &drySmoother, &wetSmoother})
        s->release();
    initialised = false;
}

} // namespace QN::ZRB::TK
