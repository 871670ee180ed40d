/*
 * Mixes the input with a copy of itself whose delay is swept by a triangle wave. The setters move
 * targets that process glides to sample by sample. prepare builds the table; setSampleRate must
 * follow, as it sizes the delay line and derives the LFO step and the sweep.
 */
#include "dsp/amps/bass-acoustic/acoustic/AcousticChorus.h"

#include <algorithm>
#include <initializer_list>

namespace QN::ZRB::FX::VN3
{

void AcousticChorus::prepare()
{
    line.allocate(1);
    // A triangle that starts at its middle, peaks at phase 1/4 and falls to 0 at 3/4.
    constexpr float triangle[] = {1.0f, 2.0f, 1.0f, 0.0f, 1.0f};
    lfoTable.release();
    lfoTable.setTable(triangle, 5, 0.0f, 1.0f, 0.0f, 0.0f);
    for (TK::ParameterSmoother* s : {&mixSmoother, &incrementSmoother, &sweepSmoother})
    {
        s->setTime(20.0f);
        // The mix target is cleared too, and setSampleRate does not restore it; only setMix does.
        s->current = s->target = 0.0f;
    }
}

void AcousticChorus::release()
{
    line.release();
    lfoTable.release();
    for (TK::ParameterSmoother* s : {&mixSmoother, &incrementSmoother, &sweepSmoother})
        s->release();
}

void AcousticChorus::reset()
{
    line.clear();
    phase = 0.0f;
    for (TK::ParameterSmoother* s : {&mixSmoother, &incrementSmoother, &sweepSmoother})
        s->snapToTarget();
}

void AcousticChorus::setSampleRate(float fs)
{
    sampleRate = fs;
    for (TK::ParameterSmoother* s : {&mixSmoother, &incrementSmoother, &sweepSmoother})
        s->setSampleRate(fs);
    line.release();
    // Holds the longest delay: at 48 kHz, 576 samples plus a sweep of 2 * 192 make 960, and 961
    // are allocated.
    line.allocate(int(fs * (maxDepthMs + 12.0f) * 0.001f) + 1);
    updateTargets();
}

void AcousticChorus::setRate(float x)
{
    rateHz = 0.1f + 8.6f * x * x;
    updateTargets();
}

void AcousticChorus::setDepth(float x)
{
    depthMs = minDepthMs + x * (maxDepthMs - minDepthMs);
    updateTargets();
}

void AcousticChorus::updateTargets()
{
    if (sampleRate <= 0.0f) return;
    incrementSmoother.target = rateHz / sampleRate;
    // Halved because the table reaches 2. At 48 kHz, 4 ms and 2.25 Hz the target is 42.7, so the
    // delay swings over 85.3 samples.
    sweepSmoother.target = sampleRate * (depthMs / std::max(rateHz, 1.0f) * 0.001f) * 0.5f;
    centreDelay = 0.012f * sampleRate;
}

void AcousticChorus::process(const float* in, float* out, int n)
{
    if (!line.prepared || !lfoTable.built)
    {
        std::copy(in, in + n, out);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const float mix = mixSmoother.next();
        phase += incrementSmoother.next();
        // The step is far below 1, so one subtraction is enough to wrap.
        if (phase >= 1.0f) phase -= 1.0f;
        const float sweep = sweepSmoother.next();
        const float x = in[i];
        const float wet = line.processSample(x, centreDelay + sweep * lfoTable.lookup(phase));
        out[i] = outputGain * (mix * wet + (1.0f - mix) * x);
    }
}

} // namespace QN::ZRB::FX::VN3
