#pragma once

#include "dsp/blocks/filters/Float4.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace QN::ZRB::TK
{

// Whether every value is finite (no NaN, no infinity).
template <typename T> bool allFinite(const T* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

namespace NonFiniteLanes
{
// A float is NaN or infinite exactly when its exponent bits are all ones.
constexpr int32_t exponentBits = 0x7f800000;

// -1 in each lane of the four floats at `p` that is NaN or infinite, 0 elsewhere.
inline Lanes4 nonFinite(const float* p)
{
    Lanes4 bits;
    std::memcpy(&bits, p, sizeof bits);
    return (bits & exponentBits) == exponentBits;
}
} // namespace NonFiniteLanes

// The same for a block of floats, four lanes at a time and without an early exit: the rig checks every
// block of every section, so the check costs a few instructions a sample.
inline bool allFinite(const float* values, int count)
{
    Lanes4 found{};
    int i = 0;
    for (; i + 4 <= count; i += 4)
        found |= NonFiniteLanes::nonFinite(values + i);
    bool any = anyLane(found);
    for (; i < count; ++i)
        any |= !std::isfinite(values[i]);
    return !any;
}

// Copies `count` samples, each NaN and infinity as 0; `in` may be `out`. Returns how many were replaced.
inline int64_t copyReplacingNonFinite(const float* in, float* out, size_t count)
{
    Lanes4 replacedLanes{};
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Lanes4 found = NonFiniteLanes::nonFinite(in + i);
        Lanes4 bits;
        std::memcpy(&bits, in + i, sizeof bits);
        bits &= ~found;
        std::memcpy(out + i, &bits, sizeof bits);
        replacedLanes -= found;
    }
    int64_t replaced = int64_t(replacedLanes[0]) + replacedLanes[1] + replacedLanes[2] + replacedLanes[3];
    for (; i < count; ++i)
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
