#include "dsp/effects/dynamics/LimiterKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/units/CompressorCore.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
const float ceiling = dbToGain(-1.0f);
} // namespace

LimiterKernel::LimiterKernel()
{
    sampleRate = 44100.0f;
    detector.setAttack(0.1f);
    detector.setRelease(80.0f);
}

void LimiterKernel::prepare()
{
    detector.activate();
    markPrepared();
}

void LimiterKernel::release()
{
    detector.deactivate();
    markReleased();
}

void LimiterKernel::reset()
{
    gain = 0.0f;
    detector.envelope = 0.0f;
}

void LimiterKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    detector.setSampleRate(fs);
}

void LimiterKernel::setLimit(float dB)
{
    inputGain = dbToGain(dB);
}

void LimiterKernel::setOutput(float dB)
{
    outputGain = dbToGain(dB);
}

void LimiterKernel::process(const float* in, float* out, int n)
{
    const float attack = detector.attackCoefficient, release = detector.releaseCoefficient;
    const float detectorGain = detector.outputGain, boost = inputGain, level = outputGain;
    float env = detector.envelope, g = gain;
    for (int i = 0; i < n; ++i)
    {
        const float s = boost * in[i];
        env = EnvelopeFollower::follow(env, std::fabs(s), attack, release);
        g = CompressorCore::gainFor(env * detectorGain, ceiling, 1.0f);
        out[i] = std::clamp(s * g * level, -1.0f, 1.0f);
    }
    detector.envelope = env;
    gain = g;
}
