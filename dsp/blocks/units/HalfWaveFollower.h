#pragma once

#include "dsp/blocks/units/EnvelopeFollower.h"

#include <algorithm>

namespace QN::ZRB::TK
{

// An envelope follower of one half-wave: with positive polarity it follows max(x, 0), with negative
// polarity min(x, 0), by the same step as the peak follower (the attack coefficient while the envelope
// is at or below the target, the release coefficient above it).
struct HalfWaveFollower : EnvelopeFollower
{
    bool positive = true;

    void setPolarity(bool isPositive) { positive = isPositive; }

    // out = envelope·output gain per sample; in may equal out.
    void process(const float* in, float* out, int n)
    {
        const float attack = attackCoefficient, release = releaseCoefficient, gain = outputGain;
        float env = envelope;
        for (int i = 0; i < n; ++i)
        {
            const float target = positive ? std::max(in[i], 0.0f) : std::min(in[i], 0.0f);
            env = follow(env, target, attack, release);
            out[i] = env * gain;
        }
        envelope = env;
    }
};

} // namespace QN::ZRB::TK
