#pragma once

#include <array>
#include <cmath>
#include <utility>

// Where the gain-reduction needle stands for the master compressor's gain factor: 0 for no reduction (a
// gain of 1), 1 for 20 dB, by steps of 4 dB between which it moves linearly in gain.
namespace CompressorDisplayMapper
{
inline float position(float gain)
{
    // (gain, position) pairs sorted by gain: 20, 16, 12, 8, 4 and 0 dB of reduction.
    static const std::array<std::pair<float, float>, 6> pairs{{{0.1f, 1.0f},
                                                               {std::pow(10.0f, -0.8f), 0.8f},
                                                               {std::pow(10.0f, -0.6f), 0.6f},
                                                               {std::pow(10.0f, -0.4f), 0.4f},
                                                               {std::pow(10.0f, -0.2f), 0.2f},
                                                               {1.0f, 0.0f}}};
    if (gain <= pairs.front().first) return pairs.front().second;
    if (gain > pairs.back().first) return pairs.back().second;
    size_t i = 1;
    while (pairs[i].first < gain)
        ++i;
    const auto [g0, p0] = pairs[i - 1];
    const auto [g1, p1] = pairs[i];
    return p0 + (p1 - p0) * (gain - g0) / (g1 - g0);
}
} // namespace CompressorDisplayMapper
