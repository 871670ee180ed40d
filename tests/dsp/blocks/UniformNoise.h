#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// n samples of uniform noise in [-0.5, 0.5), the same for a seed on every run.
inline std::vector<float> uniformNoise(size_t n, uint32_t seed)
{
    std::vector<float> x(n);
    for (float& v : x)
    {
        seed = seed * 1664525u + 1013904223u;
        v = float(seed >> 8) / float(1u << 24) - 0.5f;
    }
    return x;
}
