#pragma once

#include "dsp/blocks/units/NonFinite.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace LAF
{

// 16-bit output: trunc(x × 32767) limited to ±32767.
inline int16_t floatToInt16(float x)
{
    const float v = std::trunc(x * 32767.0f);
    if (!(v > -32767.0f)) return -32767;
    return v < 32767.0f ? int16_t(v) : int16_t(32767);
}

// Full-scale 32-bit output: x × 2^31 with saturation; above 1 is 1, below −1 is −2^31.
inline int32_t floatToInt32(float x)
{
    if (!(x >= -1.0f)) return std::numeric_limits<int32_t>::min();
    const double v = double(x > 1.0f ? 1.0f : x) * 2147483648.0;
    return v >= 2147483647.0 ? std::numeric_limits<int32_t>::max() : int32_t(v);
}

inline float int16ToFloat(int16_t s)
{
    return float(s) / 32768.0f;
}
inline float int32ToFloat(int32_t s)
{
    return float(double(s) / 2147483648.0);
}

// Every NaN and infinity becomes 0, so that none reaches the rig.
using QN::ZRB::TK::replaceNonFinite;

} // namespace LAF
