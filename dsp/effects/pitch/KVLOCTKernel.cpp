/*
 * Derives a tone an octave below the input by switching the input's gain at half its frequency. A
 * low-passed copy of the high-passed input feeds two peak envelopes, which set the thresholds of a
 * comparator; its cycles flip the gain, and two filters shape the result before the mix. The
 * filters need setSampleRate and the scratch buffer needs setMaxBlockSize before process runs.
 */
#include "dsp/effects/pitch/KVLOCTKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

void KVLOCTKernel::prepare()
{
    for (EnvelopeFollower* follower : {&positiveFollower, &negativeFollower})
    {
        follower->activate();
        follower->setAttack(1.0f);
        follower->setRelease(11.0f);
    }
    for (ParameterSmoother* smoother : {&blend, &volume})
    {
        smoother->setTime(20.0f);
        smoother->target = 0.5f;
        smoother->current = 0.5f;
    }
    markPrepared();
}

void KVLOCTKernel::release()
{
    positiveFollower.deactivate();
    negativeFollower.deactivate();
    blend.release();
    volume.release();
    scratch.init();
    markReleased();
}

void KVLOCTKernel::reset()
{
    for (BiquadSection* filter : {&inputHighpass, &detectorLowpass, &octaveHighpass, &textureLowpass})
        filter->clearState();
    positiveFollower.envelope = 0.0f;
    negativeFollower.envelope = 0.0f;
    comparator = toggle = previousComparator = 0;
    // Ends any ramp in progress, so the first sample after a reset already has the target levels.
    blend.snapToTarget();
    volume.snapToTarget();
}

void KVLOCTKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    blend.setSampleRate(hz);
    volume.setSampleRate(hz);
    designFilters();
    positiveFollower.setSampleRate(hz);
    negativeFollower.setSampleRate(hz);
}

void KVLOCTKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    allocateSampleBuffer(scratch, frames);
}

void KVLOCTKernel::setTexture(float x)
{
    // Dividing by ln 2 makes this 80 e^(2.238 x): 80 Hz at 0, about 245 Hz at 0.5 and 750 Hz at 1.
    textureCutoff = 80.0f * std::exp2(2.2380466f * x / 0.6931472f);
    designFilters();
}

void KVLOCTKernel::designFilters()
{
    designBiquadHighpass(inputHighpass.b, inputHighpass.a, 1.0f, 20.0f, 0.707f, sampleRate);
    designBiquadLowpass(detectorLowpass.b, detectorLowpass.a, 1.0f, 110.0f, 1.0f, sampleRate);
    designBiquadHighpass(octaveHighpass.b, octaveHighpass.a, 1.0f, 20.0f, 0.707f, sampleRate);
    designBiquadLowpass(textureLowpass.b, textureLowpass.a, 1.0f, textureCutoff, 1.41f, sampleRate);
}

void KVLOCTKernel::process(const float* in, float* out, int n)
{
    float* x = scratch.data.get();
    inputHighpass.process(in, x, n);
    // The loop runs on local copies; without the write-back after it, the next block would resume
    // from stale filter states and envelopes.
    BiquadSection detector = detectorLowpass, octave = octaveHighpass, texture = textureLowpass;
    float up = positiveFollower.envelope, down = negativeFollower.envelope;
    const float attack = positiveFollower.attackCoefficient, releaseK = positiveFollower.releaseCoefficient;
    for (int i = 0; i < n; ++i)
    {
        const float b = blend.next(), v = volume.next();
        const float r = detector.tick(x[i]);
        up = EnvelopeFollower::follow(up, std::max(r, 0.0f), attack, releaseK);
        down = EnvelopeFollower::follow(down, std::fabs(std::min(r, 0.0f)), attack, releaseK);
        // Between the two thresholds the comparator holds its state, so small ripples around zero
        // cause no extra flips. With r and both envelopes at zero the strict comparisons hold it
        // too.
        if (r > up * positiveFollower.outputGain)
            comparator = 0;
        else if (r < -down * negativeFollower.outputGain)
            comparator = 1;
        // Only the step from 0 to 1 flips the toggle, so it repeats after two input cycles: 110 Hz
        // in gives a 55 Hz square.
        if (previousComparator == 0 && comparator == 1) toggle ^= 1;
        const float f = x[i] * (toggle == 1 ? 1.5f : 0.5f);
        const float e = texture.tick(octave.tick(f));
        // The dry share is the high-passed input in scratch, not in itself, so out may overwrite
        // in.
        out[i] = v * (b * e + (1.0f - b) * x[i]);
        previousComparator = comparator;
    }
    detectorLowpass = detector;
    octaveHighpass = octave;
    textureLowpass = texture;
    positiveFollower.envelope = up;
    negativeFollower.envelope = down;
}
