/*
 * Maps a cutoff for the bilinear transform and turns a decay time into a per-sample multiplier.
 */
#include "dsp/blocks/filters/Decibels.h"

#include <numbers>

namespace QN::ZRB::TK
{

float prewarpFrequency(float f, float fs)
{
    // tan has its pole at fs/2; this limit keeps the result at or below about 2.01 fs.
    const float limit = 0.45f * fs;
    const float clamped = f <= 0.0f ? 0.0f : (f >= limit ? limit : f);
    return fs / std::numbers::pi_v<float> * std::tan(std::numbers::pi_v<float> * clamped / fs);
}

float decayCoefficient(float seconds, float level, float rate)
{
    const float samples = seconds * rate;
    return samples > 0.0f ? std::pow(level, 1.0f / samples) : 0.0f;
}

} // namespace QN::ZRB::TK
