#pragma once

#include <cmath>

namespace QN::ZRB::TK
{

// 20·log10(x): -infinity for 0, NaN for negative values.
inline float gainToDb(float x)
{
    return std::log(x) * 8.685889f;
}

// 10^(dB/20) as one exponential.
inline float dbToGain(float dB)
{
    return std::exp(dB * 0.115129255f);
}

inline double dbToGainD(double dB)
{
    return std::exp(dB * 0.11512925464970228);
}

inline float powfWrapper(float base, float exponent)
{
    return std::pow(base, exponent);
}

// The analog frequency that the bilinear map lands on f: (fs/π)·tan(π·f/fs), with f limited to
// [0, 0.45·fs].
float prewarpFrequency(float f, float fs);

// The per-sample factor that brings a decaying value down to `level` times its start after `seconds`
// at `rate` samples per second; 0 when seconds·rate is not positive.
float decayCoefficient(float seconds, float level, float rate);

} // namespace QN::ZRB::TK
