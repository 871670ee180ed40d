/*
 * Runs the octave-down kernel one sample at a time: process loads the filters, the envelope and
 * the flip-flop into locals, steps them through the block and writes them back at the end, so that
 * the next block goes on where this one stopped.
 */
#include "dsp/effects/pitch/OctaverKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <iterator>

using namespace QN::ZRB::TK;

void OctaverKernel::prepare()
{
    shaper.release();
    shaper.setTable(shaperCurve, int(std::size(shaperCurve)), -1.0f, 1.0f, 0.0f, 0.0f);
    follower.activate();
    markPrepared();
}

void OctaverKernel::release()
{
    shaper.release();
    follower.deactivate();
    markReleased();
}

void OctaverKernel::reset()
{
    inputFilter.clearState();
    octaveFilter.clearState();
    wasPositive = false;
    square = 1.0f;
    follower.envelope = 0.0f;
}

void OctaverKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    follower.setSampleRate(hz);
    follower.setAttack(0.1f);
    follower.setRelease(50.0f);
    designBiquadLowpass(inputFilter.b, inputFilter.a, 1.0f, 80.0f, 0.8f, hz);
    designBiquadLowpass(octaveFilter.b, octaveFilter.a, 1.0f, 100.0f, 0.7f, hz);
}

void OctaverKernel::process(const float* in, float* out, int n)
{
    BiquadSection input = inputFilter, octave = octaveFilter;
    float envelope = follower.envelope, flip = square;
    bool positive = wasPositive;
    for (int i = 0; i < n; ++i)
    {
        // Kept in a local because out[i] may be the same memory as in[i].
        const float x = in[i];
        const float y = input.tick(x);
        // Toggling on the upward step alone makes one full square cycle span two input periods:
        // 100 Hz in gives 50 Hz.
        if (y > 0.0f && !positive) flip = -flip;
        envelope = EnvelopeFollower::follow(envelope, std::fabs(x), follower.attackCoefficient,
                                            follower.releaseCoefficient);
        const float z = octave.tick(flip * envelope * follower.outputGain);
        // The curve is lopsided: a z of 0.25 gives 0.35, while -0.25 gives -0.25.
        out[i] = directGain * x + octaveGain * shaper.lookup(z);
        positive = y > 0.0f;
    }
    inputFilter = input;
    octaveFilter = octave;
    follower.envelope = envelope;
    square = flip;
    wasPositive = positive;
}
