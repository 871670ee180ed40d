#pragma once

#include <cmath>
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
            return positiveKnee + positiveAmplitude * (t < quarter ? std::sin(t) : 1.0f);
        }
        if (x < -negativeKnee)
        {
            const float t = (-x - negativeKnee) / negativeAmplitude;
            return -negativeKnee - negativeAmplitude * (t < quarter ? std::sin(t) : 1.0f);
        }
        return x;
    }
};

} // namespace QN::ZRB::FX::VN3
