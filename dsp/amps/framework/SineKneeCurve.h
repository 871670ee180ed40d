#pragma once

#include "dsp/blocks/filters/Float4.h"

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

    // The curve on four values at once, each lane with the arithmetic of the one-value form: a value
    // bends on the side it is beyond, and -k - a q of the negative side is -(k + a q) to the bit. Values
    // all between the knees, or all beyond the bends, skip the work they do not need.
    TK::Float4 operator()(TK::Float4 x) const
    {
        constexpr float quarter = std::numbers::pi_v<float> / 2.0f;
        const auto splat = [](float v) { return TK::Float4{v, v, v, v}; };
        const auto above = x > positiveKnee, below = x < -negativeKnee;
        if (!TK::anyLane(above | below)) return x;
        const TK::Float4 knee = above ? splat(positiveKnee) : splat(negativeKnee);
        const TK::Float4 amplitude = above ? splat(positiveAmplitude) : splat(negativeAmplitude);
        const TK::Float4 t = ((above ? x : -x) - knee) / amplitude;
        const auto rising = (above | below) & (t < quarter);
        const TK::Float4 q = TK::anyLane(rising) ? (rising ? quarterSine(t) : splat(1.0f)) : splat(1.0f);
        const TK::Float4 bent = knee + amplitude * q;
        return above ? bent : (below ? -bent : x);
    }

    // sin t for 0 <= t < pi/2: the series to t^13, whose remainder there is below 1e-9, within two
    // float steps of std::sin and several times cheaper. T is float or a vector of floats.
    template <typename T> static T quarterSine(T t)
    {
        const T u = t * t;
        T p = T{} + 1.0f / 6227020800.0f;
        p = p * u - 1.0f / 39916800.0f;
        p = p * u + 1.0f / 362880.0f;
        p = p * u - 1.0f / 5040.0f;
        p = p * u + 1.0f / 120.0f;
        p = p * u - 1.0f / 6.0f;
        return t + t * u * p;
    }
};

} // namespace QN::ZRB::FX::VN3
