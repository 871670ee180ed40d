#pragma once

#include <cstdint>
#include <cstring>

// The channel layouts a kernel prepared with channel counts plays: one in and one out, one in and two
// out (the second a copy of the first) and two in and two out; other counts play nothing.
enum class ChannelLayout
{
    none,
    mono,
    monoToStereo,
    stereo,
};

inline ChannelLayout channelLayout(int32_t inputs, int32_t outputs)
{
    if (inputs == 1 && outputs == 1) return ChannelLayout::mono;
    if (inputs == 1 && outputs == 2) return ChannelLayout::monoToStereo;
    if (inputs == 2 && outputs == 2) return ChannelLayout::stereo;
    return ChannelLayout::none;
}

// Copies the first output into the second for a mono-to-stereo layout (unless they are one buffer).
inline void copyToSecondOutput(ChannelLayout layout, float* const* out, int n)
{
    if (layout == ChannelLayout::monoToStereo && out[1] != out[0] && n > 0)
        std::memcpy(out[1], out[0], size_t(n) * sizeof(float));
}
