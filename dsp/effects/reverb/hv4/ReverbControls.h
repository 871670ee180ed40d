#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace QN::ZRB::FX::HV4::Effects
{

// The controls the hall and the room reverbs share, in their index order.
struct ReverbControls
{
    enum Parameter : int32_t
    {
        time,
        color,
        density,
        size,
        dryWet
    };
};

// The choices of the Size control.
inline constexpr const char* reverbSizeNames[] = {"Medium", "Large", nullptr};

// What a shared control shows for normalised value v: the time and colour the reverb computes from it,
// density and Dry/Wet in whole percent, the size as its choice; none for any other index.
inline std::optional<float> shownReverbControl(int index, float v, float shownTime, float shownColor)
{
    switch (index)
    {
    case ReverbControls::time:
        return shownTime;
    case ReverbControls::color:
        return shownColor;
    case ReverbControls::density:
    case ReverbControls::dryWet:
        return std::trunc(100.0f * v);
    case ReverbControls::size:
        return std::trunc(v);
    default:
        return std::nullopt;
    }
}

} // namespace QN::ZRB::FX::HV4::Effects
