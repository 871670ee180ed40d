#pragma once

#include "dsp/blocks/convolution/VectorOps.h"

#include <cmath>

namespace QN::ZRB::TK
{

// One-pole glide of the current value towards a target the owner writes directly:
// current = target·a + current·x per sample, with x = exp(-2π·1000/(fs·ms)) and a = 1 - x.
// Until both the time and the sample rate are positive, a = 1 and x = 0: no smoothing.
struct ParameterSmoother
{
    bool prepared = false;
    float fs = 0.0f;
    float timeMs = 20.0f;
    float target = 0.0f;
    float a = 1.0f;
    float x = 0.0f;
    float current = 0.0f;

    void setTime(float ms)
    {
        timeMs = ms;
        updateCoefficients();
        prepared = true;
    }
    // Also lets the current value jump to the target.
    void setSampleRate(float sampleRate)
    {
        fs = sampleRate;
        updateCoefficients();
        current = target;
    }
    void snapToTarget() { current = target; }
    float next()
    {
        current = std::fma(target, a, current * x);
        return current;
    }
    void release() { prepared = false; }

private:
    void updateCoefficients()
    {
        if (timeMs > 0.0f && fs > 0.0f)
        {
            x = std::exp(-6283.1855f / (fs * timeMs));
            a = 1.0f - x;
        }
    }
};

// samples[0..n) times the smoothed value, stepped once a sample. A step that leaves the value unchanged has
// reached the value every later step gives until the target moves, so the block then takes the value that
// step gave (a zero with its sign) as one gain.
inline void multiplyBySmoothed(float* samples, int n, ParameterSmoother& gain)
{
    if (n <= 0) return;
    const float before = gain.current;
    if (gain.next() == before)
    {
        multiplyBy(samples, gain.current, n);
        return;
    }
    samples[0] *= gain.current;
    for (int i = 1; i < n; ++i)
        samples[i] *= gain.next();
}

} // namespace QN::ZRB::TK
