#pragma once

namespace LAF
{

// The sample rates a file may state; anything outside is taken for a damaged header (and would make the
// rate converter build enormous filters).
constexpr double minFileSampleRate = 1000.0;
constexpr double maxFileSampleRate = 768000.0;

inline bool isPlausibleSampleRate(double rate)
{
    return rate >= minFileSampleRate && rate <= maxFileSampleRate;
}

} // namespace LAF
