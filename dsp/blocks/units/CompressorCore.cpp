/*
 * Runs the compressor's sample loops: each steps the follower, turns the scaled envelope into a
 * gain through gainFor and multiplies the audio by it and the makeup gain. The settings are copied
 * to locals first; envelope and gain are written back at the end, so the next block carries on
 * from them.
 */
#include "dsp/blocks/units/CompressorCore.h"

#include "dsp/blocks/filters/Decibels.h"

namespace QN::ZRB::TK
{

void CompressorCore::setMakeupGain(float dB)
{
    makeupGain = dbToGain(dB);
}

void CompressorCore::process(const float* const* in, float* const* out, int n)
{
    const float attack = follower.attackCoefficient, release = follower.releaseCoefficient;
    const float detectorGain = follower.outputGain, limit = threshold, share = amount, makeup = makeupGain;
    float env = follower.envelope, g = currentGain;
    for (int i = 0; i < n; ++i)
    {
        // Both inputs are read before either output is written, so out may be the same buffers as
        // in.
        const float l = in[0][i], r = in[1][i];
        env = EnvelopeFollower::follow(env, std::fabs(0.5f * (l + r)), attack, release);
        const float e = env * detectorGain;
        // Threshold 0.25 and envelope 0.5 give gain 0.5 at amount 1 and 0.75 at amount 0.5.
        g = gainFor(e, limit, share);
        out[0][i] = l * g * makeup;
        out[1][i] = r * g * makeup;
    }
    follower.envelope = env;
    currentGain = g;
}

void CompressorCore::processMono(float* x, int n)
{
    const float attack = follower.attackCoefficient, release = follower.releaseCoefficient;
    const float detectorGain = follower.outputGain, limit = threshold, share = amount, makeup = makeupGain;
    float env = follower.envelope, g = currentGain;
    for (int i = 0; i < n; ++i)
    {
        env = EnvelopeFollower::follow(env, std::fabs(x[i]), attack, release);
        g = gainFor(env * detectorGain, limit, share);
        x[i] *= g * makeup;
    }
    follower.envelope = env;
    currentGain = g;
}

} // namespace QN::ZRB::TK
