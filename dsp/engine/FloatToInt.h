#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero that saturates at the int32 range and gives 0 for NaN.
inline int32_t saturatingTruncate(float value)
{
    if (std::isnan(value)) return 0;
    constexpr float upper = 2147483520.0f; // the largest float below 2^31
    if (value >= upper) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
