/*
 * Supplies the shared follower loop with a rectifying detector, a gain rule aimed at a fixed
 * ceiling and a clipping finish.
 */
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
    const float outLevel = outputGain;
    // Detection sees the signal after inputGain, so raising that drives more of it into the
    // ceiling. The clamp comes after outputGain: at +6 dB a peak held at 0.89 would reach 1.78 and
    // is cut to 1.
    level(
        in, out, n, inputGain, [](float s) { return std::fabs(s); },
        [](float e) { return CompressorCore::gainFor(e, ceiling, 1.0f); },
        [outLevel](float y) { return std::clamp(y * outLevel, -1.0f, 1.0f); });
}
