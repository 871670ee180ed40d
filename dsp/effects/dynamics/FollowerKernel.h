#pragma once

#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

// The head of the levelling kernels driven by one peak follower: the follower, the gain applied to the
// last sample, and their life cycle.
struct FollowerKernel : EffectKernel
{
    float gain = 0.0f;
    QN::ZRB::TK::EnvelopeFollower detector;

    void prepare()
    {
        detector.activate();
        markPrepared();
    }
    void release()
    {
        detector.deactivate();
        markReleased();
    }
    // Clears the gain and the envelope: a reset kernel plays as a fresh one.
    void reset()
    {
        gain = 0.0f;
        detector.envelope = 0.0f;
    }
    void setSampleRate(float fs)
    {
        setSampleRateValue(fs);
        detector.setSampleRate(fs);
    }

    // Per sample: s = boost·x; the follower steps on detect(s); gain = gainOf(envelope·its output gain);
    // out = finish(s·gain). in may equal out.
    template <typename Detect, typename GainOf, typename Finish>
    void level(const float* in, float* out, int n, float boost, Detect detect, GainOf gainOf, Finish finish)
    {
        const float attack = detector.attackCoefficient, release = detector.releaseCoefficient;
        const float detectorGain = detector.outputGain;
        float env = detector.envelope, g = gain;
        for (int i = 0; i < n; ++i)
        {
            const float s = boost * in[i];
            env = QN::ZRB::TK::EnvelopeFollower::follow(env, detect(s), attack, release);
            g = gainOf(env * detectorGain);
            out[i] = finish(s * g);
        }
        detector.envelope = env;
        gain = g;
    }
};
