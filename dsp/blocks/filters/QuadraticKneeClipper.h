#pragma once

#include <cstdint>

namespace QN::ZRB::TK
{

// A two-sided limiter whose transitions into the clip levels are quadratic knees, so that the curve and
// its slope are continuous: on each side y = k·x² + m·x + n has y = K and slope 1 at the knee start K,
// and y = L and slope 0 at the knee end E = 2L - K. The upper side takes L > K, the lower side the
// mirrored L < K.
struct QuadraticKneeClipper
{
    int32_t clipCount = 0; // samples that fell into a knee or onto a clip level
    float upperLevel = 0.0f;
    float lowerLevel = 0.0f;
    float lowerKneeStart = 0.0f;
    float upperKneeStart = 0.0f;
    float lowerKneeEnd = 0.0f;
    float upperKneeEnd = 0.0f;
    float kUpper = 0.0f, mUpper = 0.0f, nUpper = 0.0f;
    float kLower = 0.0f, mLower = 0.0f, nLower = 0.0f;

    void setKnees(float upperLevelValue, float upperKneeStartValue, float lowerLevelValue,
                  float lowerKneeStartValue)
    {
        setPositiveKnee(upperLevelValue, upperKneeStartValue);
        setNegativeKnee(lowerLevelValue, lowerKneeStartValue);
    }

    void setPositiveKnee(float level, float kneeStart)
    {
        upperLevel = level;
        upperKneeStart = kneeStart;
        upperKneeEnd = 2.0f * level - kneeStart;
        kUpper = -0.25f / (level - kneeStart);
        mUpper = -2.0f * upperKneeEnd * kUpper;
        nUpper = kneeStart * kneeStart * kUpper;
    }

    void setNegativeKnee(float level, float kneeStart)
    {
        lowerLevel = level;
        lowerKneeStart = kneeStart;
        lowerKneeEnd = 2.0f * level - kneeStart;
        kLower = -0.25f / (level - kneeStart);
        mLower = -2.0f * lowerKneeEnd * kLower;
        nLower = kneeStart * kneeStart * kLower;
    }

    float shape(float x)
    {
        if (x < lowerKneeEnd)
        {
            ++clipCount;
            return lowerLevel;
        }
        if (x < lowerKneeStart)
        {
            ++clipCount;
            return (kLower * x + mLower) * x + nLower;
        }
        if (x >= upperKneeStart)
        {
            ++clipCount;
            return x < upperKneeEnd ? (kUpper * x + mUpper) * x + nUpper : upperLevel;
        }
        return x;
    }

    // shape's value, lane for lane, on a float or a vector of floats, without branches (and without
    // counting), so that a loop of it vectorises.
    template <typename V> V shapeLanes(V x) const
    {
        const V lower = (kLower * x + mLower) * x + nLower, upper = (kUpper * x + mUpper) * x + nUpper;
        V y = x >= upperKneeStart ? (x < upperKneeEnd ? upper : upperLevel) : x;
        y = x < lowerKneeStart ? lower : y;
        return x < lowerKneeEnd ? lowerLevel : y;
    }
};

} // namespace QN::ZRB::TK
