#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace QN::ZRB::TK
{

// Whether every value is finite (no NaN, no infinity).
template <typename T> bool allFinite(const T* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// Copies `count` samples, each NaN and infinity as 0; `in` may be `out`. Returns how many were replaced.
inline int64_t copyReplacingNonFinite(const float* in, float* out, size_t count)
{
    int64_t replaced = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const bool finite = std::isfinite(in[i]);
        out[i] = finite ? in[i] : 0.0f;
        replaced += finite ? 0 : 1;
    }
    return replaced;
}

// Whether the state words of every filter section are finite.
template <typename... Sections> bool sectionStatesFinite(const Sections&... sections)
{
    return (allFinite(sections.s, Sections::order) && ...);
}

inline int64_t replaceNonFinite(float* samples, size_t count)
{
    return copyReplacingNonFinite(samples, samples, count);
}

} // namespace QN::ZRB::TK
