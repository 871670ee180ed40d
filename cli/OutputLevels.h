#pragma once

#include <cmath>
#include <cstdint>

namespace cli
{

// What a render's output held: its peak, the samples beyond full scale and whether any sample was not
// finite.
struct OutputLevels
{
    float peak = 0.0f;
    int64_t beyondFullScale = 0;
    bool nonFinite = false;

    void take(const float* samples, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const float size = std::abs(samples[i]);
            nonFinite = nonFinite || !std::isfinite(size);
            beyondFullScale += size > 1.0f;
            peak = size > peak ? size : peak;
        }
    }
};

} // namespace cli
