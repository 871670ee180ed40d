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
        const float l = in[0][i], r = in[1][i];
        env = EnvelopeFollower::follow(env, std::fabs(0.5f * (l + r)), attack, release);
        const float e = env * detectorGain;
        g = limit < e ? share * limit / e + (1.0f - share) : 1.0f;
        out[0][i] = l * g * makeup;
        out[1][i] = r * g * makeup;
    }
    follower.envelope = env;
    currentGain = g;
}

} // namespace QN::ZRB::TK
