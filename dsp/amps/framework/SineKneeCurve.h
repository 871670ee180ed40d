#pragma once

#include <numbers>

namespace QN::ZRB::FX::VN3
{

// A clipping curve that is the identity between the knees and bends into a
// quarter sine above them: continuous in value and slope, flat at knee +
// amplitude. Positive and negative sides have their own knee and amplitude.
struct SineKneeCurve
{
    float positiveKnee, positiveAmplitude;
    float negativeKnee, negativeAmplitude;

    float operator()(float x) const
    {
        constexpr float quarter = std::numbers::pi_v<float> / 2.0f;
        if (x > positiveKnee)
        {
            const float t = (x - positiveKnee) / positiveAmplitude;
            return positiveKnee + positiveAmplitude * (t < quarter ? quarterSine(t) : 1.0f);
        }
        if (x < -negativeKnee)
        {
            const float t = (-x - negativeKnee) / negativeAmplitude;
            return -negativeKnee - negativeAmplitude * (t < quarter ? quarterSine(t) : 1.0f);
        }
        return x;
    }

    // sin t for 0 <= t < pi/2: the series to t^13, whose remainder there is below 1e-9, within two
    // float steps of std::sin and several times cheaper.
    static float quarterSine(float t)
    {
        const float u = t * t;
        float p = 1.0f / 6227020800.0f;
        p = p * u - 1.0f / 39916800.0f;
        p = p * u + 1.0f / 362880.0f;
        p = p * u - 1.0f / 5040.0f;
        p = p * u + 1.0f / 120.0f;
        p = p * u - 1.0f / 6.0f;
        return t + t * u * p;
    }
};

} // namespace QN::ZRB::FX::VN3
